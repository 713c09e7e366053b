#pragma once

#include <map>
#include <vector>

#include "game/frame/tables/AbsExcelSupportDatacrate.h"

// The game features that open at a level.
enum class ModuleUnlockByLevelEnum {
    Garage = 0,
    Setting = 1,
    CurrencyBar = 2,
    ResultDecorationProcess = 3,
    ChangeOutfit = 4,
    Shop = 5,
    Banner = 6,
    NOS = 7,
    Shield = 8,
    DailyTask = 9,
    ResultBossCup = 10,
    ResultThreeTreasure = 11,
    BossLevel = 12,
    Pass = 13,
    ResultCarUpGrade = 14,
    RateUs = 15,
};

struct ModuleUnlockByLevelInfo {
    ModuleUnlockByLevelEnum Module = ModuleUnlockByLevelEnum::Garage;
    int UnlockLevel = 0;
};

// The level from which each feature is available; how a level is compared belongs to each reader.
class SO_ModuleUnlockByLevel : public AbsExcelSupportDatacrate {
public:
    ~SO_ModuleUnlockByLevel() override;

    static constexpr const char* ResourcePath = "Datacrate_2/SO_ModuleUnlockByLevel";

    // Loads the table on first use and builds UnlockDic from its rows. A module listed twice fails the
    // load with the file and the row named.
    static engine::Ref<SO_ModuleUnlockByLevel> Instance();

    std::vector<ModuleUnlockByLevelInfo> ModuleUnlockByLevelInfoList;

    // A module the table does not list has no entry.
    const std::map<ModuleUnlockByLevelEnum, int>& UnlockDic() const { return unlockDic_; }

private:
    static void BuildUnlockDic(SO_ModuleUnlockByLevel& asset);

    std::map<ModuleUnlockByLevelEnum, int> unlockDic_;
};
