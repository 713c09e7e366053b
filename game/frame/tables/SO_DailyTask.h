#pragma once

#include <string>
#include <vector>

#include "game/frame/tables/AbsExcelSupportDatacrate.h"

enum class TaskTypeEnum {
    DefeatBoss = 0,
    FinishLevel = 1,
    WinRankOne = 2,
    DriveMeters = 3,
    UseShield = 4,
    UseNOS = 5,
    BuyThings = 6
};

struct TaskInfo {
    int ID = 0;
    TaskTypeEnum TaskType = TaskTypeEnum::DefeatBoss;
    std::string Icon;
    int TargetCount = 0;
    int RewardID = 0;
    int RewardCount = 0;
};

// A lottery entry of the progress reward.
struct TaskTreasureInfo {
    int ID = 0;
    int RewardID = 0;
    int RewardCount = 0;
    double Weight = 0;  // relative chance
};

// A lottery entry of the cumulative reward.
struct CumulativeTreasureInfo : TaskTreasureInfo {
    bool isAllowRepeat = false;  // may be won again
    double WinWeight = 0;
};

// The daily tasks and their lottery rewards; the task manager loads it lazily, the task screen at each use.
class SO_DailyTask : public AbsExcelSupportDatacrate {
public:
    ~SO_DailyTask() override;

    static constexpr const char* ResourcePath = "Datacrate_2/SO_DailyTask";

    // Item identifiers whose icons the task screen shows, one per icon slot.
    std::vector<int> CumulativeShowItemList;
    std::vector<int> ProcessShowItemList;
    std::vector<TaskInfo> TaskList;
    std::vector<int> FirstRoundTask;  // task IDs of a new player's first list
    std::vector<TaskTreasureInfo> ProcessTreasureList;
    std::vector<CumulativeTreasureInfo> CumulativeTreasureList;
};
