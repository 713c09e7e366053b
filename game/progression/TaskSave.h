#pragma once

#include <vector>

#include "engine/platform/DateTime.h"
#include "engine/storage/JsonRecord.h"

struct TaskInfo;

// One task of the current list.
struct SingleTaskSave {
    int TaskID = 0;
    int FinishCount = 0;  // metres for a distance task
    int lastCountBeforeFinish = 0;  // progress when the task screen last drew it unfinished
    int TargetCount = 0;
    bool isFinish = false;
    bool isGetReward = false;
    bool isPlayFinishAnim = false;

    static SingleTaskSave From(const TaskInfo& info);
    // Adds progress up to the target; false once the task is finished or claimed.
    bool TryAddProcess(int count);
};
SR_JSON_RECORD(SingleTaskSave, TaskID, FinishCount, lastCountBeforeFinish, TargetCount, isFinish, isGetReward,
               isPlayFinishAnim)

// The daily tasks' saved state.
struct TaskSave {
    engine::DateTime CreateTime;  // UTC, on the network clock
    int CumulativeCount = 0;  // 0 to 999
    bool IsGetProcessReward = false;
    bool IsGetCumulativeReward = false;
    std::vector<SingleTaskSave> TaskList;
};
SR_JSON_RECORD(TaskSave, CreateTime, CumulativeCount, IsGetProcessReward, IsGetCumulativeReward, TaskList)
