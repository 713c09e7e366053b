#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

// The identity of a screen. Codes are immutable singletons; two codes are the same screen when their Values
// are equal, and an absent code (null) equals only another absent one.
class AbsViewCode {
public:
    AbsViewCode(int value, std::string desc, std::string path, bool isResources)
        : Value(value), Path(std::move(path)), IsResources(isResources), Desc(std::move(desc)) {}
    AbsViewCode(const AbsViewCode&) = delete;
    AbsViewCode& operator=(const AbsViewCode&) = delete;
    virtual ~AbsViewCode() = default;

    friend bool operator==(const AbsViewCode& a, const AbsViewCode& b) { return a.Value == b.Value; }
    // Null-aware: both absent are equal, exactly one absent is not.
    static bool Same(const AbsViewCode* a, const AbsViewCode* b) {
        if (a == b) return true;
        return a && b && a->Value == b->Value;
    }

    const int Value;
    const std::string Path;  // addressable key, or a built-in resource path when IsResources
    const bool IsResources;
    const std::string Desc;
};

// The game's screen codes. Values run from 1 in table order.
class ViewCode : public AbsViewCode {
public:
    static constexpr int BaseValue = 0;

    static const ViewCode EMPTY;
    static const ViewCode Loading;
    static const ViewCode Setting;
    static const ViewCode Game;
    static const ViewCode Result;
    static const ViewCode Pass;
    static const ViewCode Treasure;
    static const ViewCode GetPaint;
    static const ViewCode Garage;
    static const ViewCode NoEnough;
    static const ViewCode RateUs;
    static const ViewCode BuyMotor;
    static const ViewCode SelectCar;
    static const ViewCode SelectWheel;
    static const ViewCode SelectPaint;
    static const ViewCode SelectLight;
    static const ViewCode UpGradeCar;
    static const ViewCode UpgradeCarAttribute;
    static const ViewCode ChangeCarView;
    static const ViewCode DailyTask;
    static const ViewCode Role;
    static const ViewCode CumulativeReward;
    static const ViewCode CommonGetItem;
    static const ViewCode Main;
    static const ViewCode SaleNosAndShield;
    static const ViewCode BossPreview;
    static const ViewCode BossLevelWin;
    static const ViewCode BossLevelLose;
    static const ViewCode BossList;
    static const ViewCode BossCountDown;
    static const ViewCode CommonGetMotor;
    static const ViewCode Shop;
    static const ViewCode ShopGoldPackage;
    static const ViewCode ShopNosAndShieldPackage;
    static const ViewCode ShopMotorPackage;
    static const ViewCode ShopPaintPackage;
    static const ViewCode ViewNoNetwork;
    static const ViewCode ViewInGameAdGetNOS;
    static const ViewCode& ViewNoNetwork_;

    // Every code, in value order.
    static const std::vector<const ViewCode*>& All();

private:
    ViewCode(std::string desc, std::string path, bool isResources);
    static int _value;
};

template <>
struct std::hash<AbsViewCode> {
    std::size_t operator()(const AbsViewCode& code) const noexcept { return std::hash<std::string>()(code.Path); }
};
