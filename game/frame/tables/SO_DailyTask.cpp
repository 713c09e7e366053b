#include "game/frame/tables/SO_DailyTask.h"

#include "engine/assets/Fields.h"

SR_FIELDS(TaskInfo, ID, TaskType, Icon, TargetCount, RewardID, RewardCount)
SR_FIELDS(TaskTreasureInfo, ID, RewardID, RewardCount, Weight)
SR_FIELDS_BASE(CumulativeTreasureInfo, TaskTreasureInfo, isAllowRepeat, WinWeight)
SR_FIELDS_BASE(SO_DailyTask, AbsExcelSupportDatacrate, CumulativeShowItemList, ProcessShowItemList, TaskList,
               FirstRoundTask, ProcessTreasureList, CumulativeTreasureList)

SO_DailyTask::~SO_DailyTask() = default;
