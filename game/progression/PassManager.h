#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/frame/managers/AbsManager.h"
#include "game/frame/tables/SO_Pass.h"
#include "game/progression/PassSave.h"

// The season pass: race wins give experience, experience raises levels, and a season that has run 30 days on
// the network clock gives way to the next one not bought.
class PassManager : public AbsManagerSingleton<PassManager> {
public:
    std::optional<PassSave> currentPassSave;
    bool isPassUpLevel = false;
    bool isPassCycle = false;
    int CurrentPassID = -1;
    std::vector<int> beenPayPassList;
    std::map<int, int> unclaimedPassGiftDic;  // item id to count left unclaimed by the ended season

    void Init() override { CheckPassCycle(); }
    engine::Task<> AfterInitWait() override;

    // Nothing while no season is chosen.
    const PassConfig* currentConfig() const { return _currentConfig ? &*_currentConfig : nullptr; }
    bool isCurrentPassPay() const;

    void CheckPassCycle();
    // Levels gained, or -1. Saved at once.
    int AddExp(int exp, const std::string& sceneName);
    // Throws when the current season was bought already.
    void BuyPass();
    void SaveCurrentPass() const;
    void CheckLastPassUnclaimed();
    void AddToUnclaimedPassDic(int id, int count);

private:
    static const SO_Pass& Table();
    void StartSeason(const PassConfig& config);

    std::optional<PassConfig> _currentConfig;
};
