#pragma once

#include <cstddef>
#include <functional>
#include <string>

// The identity of a screen: equal codes have the same Value.
class AbsViewCode {
public:
    AbsViewCode(int value, std::string desc, std::string path, bool isResources)
        : Value(value), Path(std::move(path)), IsResources(isResources), Desc(std::move(desc)) {}
    virtual ~AbsViewCode() = default;

    friend bool operator==(const AbsViewCode& a, const AbsViewCode& b) { return a.Value == b.Value; }

    const int Value;
    const std::string Path;  // addressable key, or a built-in resource path when IsResources
    const bool IsResources;
    const std::string Desc;
};

// The game's screen codes, with their running values.
class ViewCode : public AbsViewCode {
public:
    using AbsViewCode::AbsViewCode;

    static const ViewCode EMPTY;
    static const ViewCode Loading;
    static const ViewCode Game;
    static const ViewCode Result;
    static const ViewCode Treasure;
    static const ViewCode GetPaint;
    static const ViewCode BuyMotor;
    static const ViewCode UpGradeCar;
    static const ViewCode UpgradeCarAttribute;
    static const ViewCode Main;
    static const ViewCode BossPreview;
    static const ViewCode BossLevelWin;
    static const ViewCode BossLevelLose;
    static const ViewCode BossList;
    static const ViewCode BossCountDown;
    static const ViewCode ViewNoNetwork;
    static const ViewCode ViewInGameAdGetNOS;
};

template <>
struct std::hash<AbsViewCode> {
    std::size_t operator()(const AbsViewCode& code) const noexcept { return std::hash<std::string>()(code.Path); }
};
