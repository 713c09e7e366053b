#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/platform/DateTime.h"

// The plain records and enumerations the facade's platform operations take and give. This build's channel
// answers none of them with data of its own; they keep the shapes other channels fill.

enum class NetworkType : std::int32_t { WIFI = 0, _5G = 1, _4G = 2, _3G = 3, _2G = 4, NO = 5, UnKnown = 6 };
enum class DeviceType : std::int32_t { UnKnown = 0, Window = 1, Android = 2, Ios = 3, Mac = 4, Devtools = 5 };
// Event and action codes a channel defines for itself; this build names none.
enum class SpecialEventName : std::int32_t {};
enum class CrossActionType : std::int32_t {};

struct SubscribeState {
    std::string productId;
    std::int64_t expireTime = 0;  // milliseconds since 1970-01-01 UTC
    bool expireVaild = false;

    engine::DateTime GetExpireDateTime() const;
};
using RequestSubscribeStatesResult = std::function<void(bool success, const std::vector<SubscribeState>& states)>;

struct DeviceInfo {
    std::string GAID;
    std::string gaid;
    double availRuntimeMemory = 0;
    std::string systemRuntimeMemory;
    std::string gameVersion;
    std::int32_t gameCode = 0;
    std::string gamePackage;
    std::string gameSHA1;
    std::string country;
};

struct RankData {
    std::string rankId, rankCategory, groupId;
    std::int32_t maxRank = 0;
};

struct RankingInfo {
    std::string rankId, rankCategory, groupId;
    std::int32_t maxRank = 0;
};

struct RankResponseInfo {
    std::string userId, score, rankId, extra;
};

struct UpScore {
    std::string rankId, rankCategory, groupId;
    std::int32_t score = 0;
    std::string extra;
};

struct ImRankData {
    std::int32_t dataType = 0;
    std::string value;
    std::int32_t priority = 0;
    std::string zoneId, extra;
};

struct ImRankListInfo {
    std::string rankType;
    std::int32_t dataType = 0;
    std::string relationType, suffix, rankTitle, zoneId;
};

struct ShareTaskDetailInfo {
    std::string uid, ext;
};

struct SnapshotPlayerInfo {
    std::string playerId, playerName;
};

struct SubsidyLevelItem {
    std::int32_t buyQuantity = 0, money = 0, subsidyMoney = 0, subsidyAfterMoney = 0;
};

struct SubsidyInfoResult {
    bool hasSubsidy = false;
    std::vector<SubsidyLevelItem> subsidyItems;
};

struct CrossInfo {
    std::string type, name, package, pic, desc;
    std::int32_t weight = 0;
    bool isInstall = false;
};

struct GameClubDataByType {
    std::int64_t dataType = 0;
    std::int64_t value = 0;
};

// A mini-game platform's club button.
class IWeChatClubBtn {
public:
    virtual ~IWeChatClubBtn() = default;
    virtual void Hide() = 0;
    virtual void Show() = 0;
    virtual void Destroy() = 0;
};

// The button of a platform without clubs: every operation does nothing.
class SimpleWeChatClubBtn : public IWeChatClubBtn {
public:
    void Hide() override {}
    void Show() override {}
    void Destroy() override {}
    void SetShareStyle(const std::string&, const std::string&, const std::string&) {}
};
