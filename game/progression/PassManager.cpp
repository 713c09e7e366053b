/*
 * Runs a pass that moves through the seasons of a table, with one encrypted save record per season
 * and a separate list of the seasons paid for. CheckPassCycle must come first: it loads the
 * current id, the paid list and the record, and when the season's time is over it gathers
 * unclaimed rewards and starts the next unpaid season. AfterInitWait then acts on the flag that
 * this change leaves. AddExp and BuyPass change the loaded record and store it straight away.
 */
#include "game/progression/PassManager.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fmt/format.h>
#include <stdexcept>

#include "engine/storage/Prefs.h"
#include "game/frame/events/EventCenter.h"
#include "game/frame/events/EventCode.h"
#include "game/frame/nettime/NetTime.h"
#include "game/frame/records/ConstSaveKey.h"
#include "game/frame/utilities/TotalExtend.h"
#include "game/progression/TreasureManager.h"
#include "game/sdk/services/MyAdsManager.h"
#include "game/sdk/services/MyUploadManager.h"

namespace {

constexpr auto SeasonLength = std::chrono::hours(24 * 30);

// The id is part of the key, so each season keeps its own record: id 3 gives
// SINGLE_PASS_3_SAVE_KEY.
std::string SaveKey(int id) { return fmt::format("SINGLE_PASS_{0}_SAVE_KEY", id); }

bool Contains(const std::vector<int>& list, int value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace

engine::DateTime PassSave::unlockTime() const {
    int y, mo, d, h, mi, s;
    // All six numbers must be read, or a default DateTime is returned. The pattern has to match
    // what the setter below writes.
    if (std::sscanf(timeString.c_str(), "%d-%d-%d %d:%d:%d", &y, &mo, &d, &h, &mi, &s) != 6) return {};
    return engine::DateTime(y, mo, d, h, mi, s, 0, engine::DateTimeKind::Utc);
}

void PassSave::unlockTime(engine::DateTime time) {
    // Stores no time zone and drops fractions of a second. The getter reads the text as UTC, so
    // the time passed in must be UTC too.
    timeString = fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", time.Year(), time.Month(), time.Day(),
                             time.Hour(), time.Minute(), time.Second());
}

void PassSave::ResetSave(int id) {
    passID = id;
    unlockTime(NetTime::utcNow());
    UnlockLevel = 0;
    payGetList.clear();
    freeGetList.clear();
    isPay = false;
    currentEXP = 0;
    buyLevelTime = 0;
}

const SO_Pass& PassManager::Table() {
    engine::Ref<SO_Pass> table = SO_Pass::Instance();
    if (!table) throw std::runtime_error(std::string("PassManager: no ") + SO_Pass::ResourcePath);
    return *table;
}

bool PassManager::isCurrentPassPay() const { return Contains(beenPayPassList, CurrentPassID); }

void PassManager::StartSeason(const PassConfig& config) {
    _currentConfig = config;
    // Set before saving, because SaveCurrentPass builds its key from this id.
    CurrentPassID = config.UniqueID;
    if (!currentPassSave) currentPassSave.emplace();
    currentPassSave->ResetSave(CurrentPassID);
    SaveCurrentPass();
    // Stored after the record, so the remembered id refers to a season whose save has already been
    // written.
    engine::EncryptedPrefs::SetInt(ConstSaveKey::CURRENT_PASS_KEY, CurrentPassID);
}

void PassManager::CheckPassCycle() {
    CurrentPassID = engine::EncryptedPrefs::GetInt(ConstSaveKey::CURRENT_PASS_KEY, -1);
    beenPayPassList = TotalExtend::GetEncryptedJson<std::vector<int>>(ConstSaveKey::BEEN_PAY_PASS_LIST_KEY, {});
    isPassCycle = false;
    const auto& seasons = Table().passList;
    // No season has been stored yet (the read falls back to -1): the first one in the table not
    // paid for begins, or none if all are paid.
    if (CurrentPassID < 1) {
        MyUploadManager::Instance()->SetUserProperty({"vip", "false"});
        auto first = std::find_if(seasons.begin(), seasons.end(),
                                  [&](const PassConfig& c) { return !Contains(beenPayPassList, c.UniqueID); });
        if (first != seasons.end()) StartSeason(*first);
        return;
    }
    // A damaged record is set aside by the read; the season then restarts from its first level.
    PassSave save;
    // This is the fallback when no record can be read; its unlock time is now, so the season gets
    // its full 30 days instead of counting as over.
    save.passID = CurrentPassID;
    save.unlockTime(NetTime::utcNow());
    currentPassSave = TotalExtend::GetEncryptedJson(SaveKey(CurrentPassID), save);
    auto current = std::find_if(seasons.begin(), seasons.end(),
                                [&](const PassConfig& c) { return c.UniqueID == CurrentPassID; });
    _currentConfig.reset();
    if (current != seasons.end()) _currentConfig = *current;

    // A season unlocked on 1 March at 10:00 runs until 31 March at 10:00, and that exact instant
    // still belongs to it.
    if (!(currentPassSave->unlockTime() + SeasonLength < NetTime::utcNow())) return;
    MyUploadManager::Instance()->SetUserProperty({"vip", "false"});
    MyAdsManager::Instance()->SetAD();
    // Has to run before StartSeason, which replaces the config and resets the record that the
    // unclaimed rewards are read from.
    CheckLastPassUnclaimed();
    const int n = static_cast<int>(seasons.size());
    // A season no longer in the table gives -1, so the search below begins at index 0.
    const int p = current == seasons.end() ? -1 : static_cast<int>(current - seasons.begin());
    for (int k = 1; k <= n; ++k) {
        // The search starts after the current season and wraps round, reaching the current one
        // last: with n = 3 and p = 1 it tries 2, 0, 1. An empty table never enters the loop, so
        // there is no remainder by zero.
        const PassConfig& candidate = seasons[static_cast<std::size_t>(((p + k) % n + n) % n)];
        if (!Contains(beenPayPassList, candidate.UniqueID)) {
            StartSeason(candidate);
            return;
        }
    }
}

engine::Task<> PassManager::AfterInitWait() {
    if (isPassCycle && _currentConfig) {
        const auto& seasons = Table().passList;
        auto it = std::find_if(seasons.begin(), seasons.end(),
                               [&](const PassConfig& c) { return c.UniqueID == _currentConfig->UniqueID; });
        // This is the season's position in the table, counted from 0, and not its UniqueID. It is
        // written only when the last CheckPassCycle found a season over.
        TreasureManager::Instance()->treasureSave().PassLevelIndex = static_cast<int>(it - seasons.begin());
    }
    return engine::Task<>::CompletedTask();
}

// Returns how many levels the grant gained, or -1 when it gained none or no season is loaded. The
// record is saved in either case once a season is loaded.
int PassManager::AddExp(int exp, const std::string& sceneName) {
    if (!currentPassSave || !_currentConfig) return -1;
    if (exp > 0) {
        MyUploadManager::Instance()->DoEventMultipleTlm(UploadEventTlmEnum::obtain,
                                                        {"name", "通行证经验", "num", exp, "scene", sceneName});
    }
    PassSave& save = *currentPassSave;
    save.lastEXP = save.currentEXP;
    save.currentEXP += exp;
    const auto& rows = _currentConfig->passLevelList;
    int levels = 0;
    // UnlockLevel doubles as the index of the next row to reach. With rows of 100 and 150 and 280
    // experience, the loop takes off 100 and then 150, gains two levels and keeps 30. Past the
    // last row the experience just adds up.
    while (save.UnlockLevel < static_cast<int>(rows.size()) &&
           save.currentEXP >= rows[static_cast<std::size_t>(save.UnlockLevel)].ExpRequest) {
        save.currentEXP -= rows[static_cast<std::size_t>(save.UnlockLevel)].ExpRequest;
        ++save.UnlockLevel;
        isPassUpLevel = true;
        ++levels;
    }
    SaveCurrentPass();
    return levels == 0 ? -1 : levels;
}

void PassManager::BuyPass() {
    // Thrown before anything is changed, so a repeated purchase leaves the list and the record as
    // they were.
    if (isCurrentPassPay()) throw std::logic_error("重复购买通行证");
    beenPayPassList.push_back(CurrentPassID);
    // Both marks are needed: the list decides which seasons may start, while the record's flag
    // decides whether unclaimed paid rewards are gathered.
    if (currentPassSave) currentPassSave->isPay = true;
    TotalExtend::SetEncryptedJson(ConstSaveKey::BEEN_PAY_PASS_LIST_KEY, beenPayPassList);
    SaveCurrentPass();
    // Sent after both saves, so listeners find the purchase already stored.
    EventCenter::SendEvent(this, EventCode::Item_BuyPassSuccess);
    EventCenter::SendEvent(this, EventCode::Pass_Changed);
}

void PassManager::SaveCurrentPass() const {
    if (currentPassSave) TotalExtend::SetEncryptedJson(SaveKey(CurrentPassID), *currentPassSave);
}

void PassManager::CheckLastPassUnclaimed() {
    isPassCycle = true;
    // Cleared first, so that calling this again does not count the same rewards twice.
    unclaimedPassGiftDic.clear();
    if (!_currentConfig || !currentPassSave) return;
    const PassSave& save = *currentPassSave;
    for (const SinglePassLevel& row : _currentConfig->passLevelList) {
        // A row is reached when its Level is at most UnlockLevel: at 2, rows with Level 1 and 2
        // count and Level 3 is passed over.
        if (row.Level > save.UnlockLevel) continue;
        if (!Contains(save.freeGetList, row.Level)) AddToUnclaimedPassDic(row.FreeRewardID, row.FreeRewardCount);
        if (save.isPay && !Contains(save.payGetList, row.Level)) {
            AddToUnclaimedPassDic(row.PayRewardID, row.PayRewardCount);
        }
    }
}

// A new id starts from 0, so the same reward from several rows adds up: 50 and then 30 gives 80.
void PassManager::AddToUnclaimedPassDic(int id, int count) { unclaimedPassGiftDic[id] += count; }
