#pragma once

#include <any>
#include <map>
#include <optional>
#include <vector>

#include "engine/core/Ref.h"
#include "game/frame/events/Event.h"
#include "game/frame/events/KTEventArgs.h"
#include "game/frame/managers/AbsManager.h"
#include "game/frame/tables/SO_DailyTask.h"
#include "game/progression/TaskSave.h"

// The three daily tasks: race events add progress, finished tasks are claimed, and a list older than 12 hours
// on the network clock is renewed once the task screen has been seen.
class TaskManager : public AbsManagerSingleton<TaskManager> {
public:
    static constexpr const char* TASK_SAVE_KEY = "TASK_SAVE_KEY";
    static constexpr const char* TASK_FIRST_SEE_KEY = "TASK_FIRST_SEE_KEY";

    std::map<int, TaskInfo> currentDailyTaskDic;  // rows of the current list's tasks by ID

    ~TaskManager() override;
    void Init() override;

    // The record, renewed first when it is due.
    TaskSave& taskSave();
    const SO_DailyTask& soTask();

    // The task screen was drawn.
    void OnSeenTask();
    // Renews the list at once (after a rewarded advert).
    void RefreshDailyTask();

    // The task box: draws one reward row and marks the box opened.
    const TaskTreasureInfo& RequestProcessReward();
    // Nine cards for the cumulative box, in deal order.
    std::vector<CumulativeTreasureInfo> GetCumulativeTreasureInfoPools();
    // The winning card among `list`; spends nine points.
    const CumulativeTreasureInfo& GetCumulativeTreasureFromPools(const std::vector<CumulativeTreasureInfo>& list);

private:
    void AddTaskProcessByType(TaskTypeEnum taskType, int process);
    void OnGetReward(const std::any& sender, const KTEventArgs& args);
    void OnDriveMeters(const std::any& sender, const KTEventArgs& args);
    EventHandler CountHandler(TaskTypeEnum type);
    std::vector<SingleTaskSave> OpeningList();
    std::vector<SingleTaskSave> RandomList();
    void RenewWithRandomList();
    void RebuildLookup();
    void Save() const;

    bool isFirstSee = false;
    std::optional<TaskSave> save_;
    engine::Ref<SO_DailyTask> soTask_;
};
