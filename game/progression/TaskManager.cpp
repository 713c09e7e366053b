/*
 * Runs the daily tasks: a saved list whose counts grow with race events, a reward claim, and two
 * reward boxes drawn by weight. Init loads or creates the record and subscribes; an event then
 * passes through AddTaskProcessByType, which finds the task's type in currentDailyTaskDic and lets
 * the task add the count. The lookup mirrors save_->TaskList, so code that replaces the list has
 * to call RebuildLookup as well as Save. taskSave() can itself replace the list, so a reference to
 * a single task must not be kept across a call to it.
 */
#include "game/progression/TaskManager.h"

#include <algorithm>
#include <chrono>
#include <random>
#include <stdexcept>
#include <utility>

#include "engine/assets/Resources.h"
#include "engine/storage/Prefs.h"
#include "game/frame/events/EventCenter.h"
#include "game/frame/events/EventCode.h"
#include "game/frame/nettime/NetTime.h"
#include "game/frame/utilities/TotalExtend.h"

namespace {

constexpr double RenewAfterHours = 12;

// A generator seeded with the millisecond of the current time, so two draws in the same millisecond of
// different seconds repeat each other.
std::mt19937 NewGenerator() { return std::mt19937(static_cast<std::uint32_t>(NetTime::utcNow().Millisecond())); }

double Uniform(std::mt19937& random) { return std::uniform_real_distribution<double>(0.0, 1.0)(random); }

// The first row whose running sum of weights reaches a uniform share of the total.
template <class Row, class Weight>
std::size_t WeightedPick(const std::vector<Row>& rows, Weight weight, std::mt19937& random) {
    if (rows.empty()) throw std::runtime_error("nothing to draw from");
    std::vector<double> sums;
    double sum = 0;
    for (const Row& row : rows) sums.push_back(sum += weight(row));
    const double r = Uniform(random) * sums.back();
    // With weights 1, 3 and 6 the sums are 1, 4 and 10; a share of 0.35 gives r = 3.5, and the
    // first sum not below it is 4, so row 1 is drawn.
    return static_cast<std::size_t>(std::lower_bound(sums.begin(), sums.end(), r) - sums.begin());
}

// Events that count one step; distance comes with an amount and has its own handler. Init and the
// destructor both walk this table, so a row added here is subscribed and removed alike.
const std::pair<const EventOf<>*, TaskTypeEnum> CountedEvents[] = {
    {&EventCode::Task_DefaultBoss, TaskTypeEnum::DefeatBoss}, {&EventCode::Task_FinishLevel, TaskTypeEnum::FinishLevel},
    {&EventCode::Task_WinRankOne, TaskTypeEnum::WinRankOne},  {&EventCode::Task_UseShield, TaskTypeEnum::UseShield},
    {&EventCode::Task_UseNOS, TaskTypeEnum::UseNOS},          {&EventCode::Task_BuyThings, TaskTypeEnum::BuyThings},
};

}  // namespace

SingleTaskSave SingleTaskSave::From(const TaskInfo& info) {
    SingleTaskSave task;
    task.TaskID = info.ID;
    // A distance row is scaled by 1000 to match FinishCount, which counts metres: 3 in the table
    // becomes a target of 3000.
    task.TargetCount = info.TaskType == TaskTypeEnum::DriveMeters ? info.TargetCount * 1000 : info.TargetCount;
    return task;
}

// The result tells AddTaskProcessByType whether anything changed. An overshoot is cut to the
// target: 4 of 5 plus 3 gives 7, stored as 5.
bool SingleTaskSave::TryAddProcess(int count) {
    if (isFinish || isGetReward) return false;
    FinishCount += count;
    if (FinishCount < TargetCount) return true;
    FinishCount = TargetCount;
    EventCenter::SendEvent(this, EventCode::Task_Finish, TaskID);
    isFinish = true;
    return true;
}

TaskManager::~TaskManager() {
    for (const auto& [event, type] : CountedEvents) {
        EventCenter::RemoveListener(const_cast<EventOf<>&>(*event), CountHandler(type));
    }
    EventCenter::RemoveListener(EventCode::Task_DriveMeters, EventHandler(this, &TaskManager::OnDriveMeters));
    EventCenter::RemoveListener(EventCode::Task_GetReward, EventHandler(this, &TaskManager::OnGetReward));
}

void TaskManager::Init() {
    isFirstSee = engine::EncryptedPrefs::GetBool(TASK_FIRST_SEE_KEY, false);
    // Absent, or damaged and set aside by the read: a record without tasks.
    save_ = TotalExtend::GetEncryptedJson<TaskSave>(TASK_SAVE_KEY, {});
    if (save_->TaskList.empty()) {
        save_ = TaskSave{NetTime::utcNow(), 0, false, false, OpeningList()};
        RebuildLookup();
        Save();
        EventCenter::SendEvent(this, EventCode::Task_Change);
    }
    RebuildLookup();
    // Subscribed last: AddTaskProcessByType uses save_ and the lookup directly, and both are
    // filled by now.
    for (const auto& [event, type] : CountedEvents) {
        EventCenter::AddListener(const_cast<EventOf<>&>(*event), CountHandler(type));
    }
    EventCenter::AddListener(EventCode::Task_DriveMeters, EventHandler(this, &TaskManager::OnDriveMeters));
    EventCenter::AddListener(EventCode::Task_GetReward, EventHandler(this, &TaskManager::OnGetReward));
}

const SO_DailyTask& TaskManager::soTask() {
    if (!soTask_) soTask_ = engine::Resources::Load<SO_DailyTask>(SO_DailyTask::ResourcePath);
    if (!soTask_) throw std::runtime_error(std::string("TaskManager: no ") + SO_DailyTask::ResourcePath);
    return *soTask_;
}

TaskSave& TaskManager::taskSave() {
    if (!save_) {
        save_ = TaskSave{NetTime::utcNow(), 0, false, false, OpeningList()};
    } else {
        const bool allFinished = std::all_of(save_->TaskList.begin(), save_->TaskList.end(),
                                             [](const SingleTaskSave& t) { return t.isFinish; });
        // A list whose tasks are all finished waits until its box is opened, so the box reward is
        // not lost: at 13 hours it stays while IsGetProcessReward is false. An unfinished list
        // needs no such wait, but either kind must have been seen.
        const bool gate = isFirstSee && (!allFinished || save_->IsGetProcessReward);
        const engine::DateTime now = NetTime::utcNow();
        // A clock set back makes the age negative, so the list is never renewed early.
        const double hours = std::chrono::duration<double, std::ratio<3600>>(now - save_->CreateTime).count();
        if (!(hours > RenewAfterHours && gate)) return *save_;
        save_->TaskList = RandomList();
        save_->IsGetProcessReward = false;
        save_->CreateTime = now;
    }
    Save();
    RebuildLookup();
    EventCenter::SendEvent(this, EventCode::Task_ListRefresh);
    return *save_;
}

void TaskManager::OnSeenTask() {
    // Set before taskSave() is called, so a list that waited only for being seen can be renewed in
    // this same call, and the loop then runs over the new tasks.
    isFirstSee = true;
    engine::EncryptedPrefs::SetBool(TASK_FIRST_SEE_KEY, true);
    for (SingleTaskSave& task : taskSave().TaskList) {
        // A finished task keeps its older value: drawn at 2 of 5 and finished since, it holds 2
        // against a FinishCount of 5.
        if (!task.isFinish) task.lastCountBeforeFinish = task.FinishCount;
    }
    Save();
}

// Skips the age and box checks of taskSave() and restarts the 12 hours. Uses save_ directly, so
// the record must be loaded already.
void TaskManager::RefreshDailyTask() {
    save_->TaskList = RandomList();
    save_->IsGetProcessReward = false;
    save_->CreateTime = NetTime::utcNow();
    RebuildLookup();
    Save();
    EventCenter::SendEvent(this, EventCode::Task_Change);
}

void TaskManager::OnDriveMeters(const std::any&, const KTEventArgs& args) {
    AddTaskProcessByType(TaskTypeEnum::DriveMeters, static_cast<int>(args.Get<float>()));
}

// One handler expression for every counted event, so the destructor builds equal handlers to remove.
EventHandler TaskManager::CountHandler(TaskTypeEnum type) {
    return EventHandler(this, [this, type](const std::any&, const KTEventArgs&) { AddTaskProcessByType(type, 1); });
}

void TaskManager::AddTaskProcessByType(TaskTypeEnum taskType, int process) {
    bool changed = false;
    for (SingleTaskSave& task : save_->TaskList) {
        auto row = currentDailyTaskDic.find(task.TaskID);
        if (row != currentDailyTaskDic.end() && row->second.TaskType == taskType) {
            // TryAddProcess stands left of the ||, so it runs for the remaining matching tasks
            // even when changed is already true.
            changed = task.TryAddProcess(process) || changed;
        }
    }
    Save();
    if (changed) EventCenter::SendEvent(this, EventCode::Task_Change);
}

void TaskManager::OnGetReward(const std::any&, const KTEventArgs& args) {
    const int id = args.Get<int>();
    TaskSave& save = taskSave();
    auto task = std::find_if(save.TaskList.begin(), save.TaskList.end(),
                             [&](const SingleTaskSave& t) { return t.TaskID == id; });
    if (task == save.TaskList.end()) return;
    if (save.CumulativeCount <= 998) ++save.CumulativeCount;
    task->isGetReward = true;
    Save();
}

std::vector<SingleTaskSave> TaskManager::OpeningList() {
    std::vector<SingleTaskSave> list;
    for (int id : soTask().FirstRoundTask) {
        auto row = std::find_if(soTask().TaskList.begin(), soTask().TaskList.end(),
                                [&](const TaskInfo& info) { return info.ID == id; });
        if (row == soTask().TaskList.end()) {
            throw std::runtime_error(std::string(SO_DailyTask::ResourcePath) + ": FirstRoundTask names no task " +
                                     std::to_string(id));
        }
        list.push_back(SingleTaskSave::From(*row));
    }
    return list;
}

std::vector<SingleTaskSave> TaskManager::RandomList() {
    const std::vector<TaskInfo>& rows = soTask().TaskList;
    std::vector<int> ids;
    for (const TaskInfo& row : rows) {
        // Counts distinct IDs, not rows, because the loop below accepts an ID once; with only two
        // distinct IDs it would never reach three and never end.
        if (std::find(ids.begin(), ids.end(), row.ID) == ids.end()) ids.push_back(row.ID);
    }
    if (ids.size() < 3) {
        throw std::runtime_error(std::string(SO_DailyTask::ResourcePath) + ": TaskList needs three distinct tasks");
    }
    std::mt19937 random = NewGenerator();
    std::uniform_int_distribution<std::size_t> index(0, rows.size() - 1);
    std::vector<SingleTaskSave> list;
    while (list.size() < 3) {
        const TaskInfo& row = rows[index(random)];
        if (std::none_of(list.begin(), list.end(), [&](const SingleTaskSave& t) { return t.TaskID == row.ID; })) {
            list.push_back(SingleTaskSave::From(row));
        }
    }
    return list;
}

// AddTaskProcessByType passes over a task that has no row here, so a stale lookup would stop its
// progress. try_emplace keeps the first row when an ID is repeated in the table.
void TaskManager::RebuildLookup() {
    currentDailyTaskDic.clear();
    for (const TaskInfo& row : soTask().TaskList) {
        for (const SingleTaskSave& task : save_->TaskList) {
            if (task.TaskID == row.ID) currentDailyTaskDic.try_emplace(row.ID, row);
        }
    }
}

void TaskManager::Save() const { TotalExtend::SetEncryptedJson(TASK_SAVE_KEY, *save_); }

const TaskTreasureInfo& TaskManager::RequestProcessReward() {
    std::mt19937 random = NewGenerator();
    const auto& rows = soTask().ProcessTreasureList;
    // Drawn before the box is marked, so an empty table throws while the box is still unopened.
    // The row returned is the table's own, not a copy.
    const TaskTreasureInfo& row = rows[WeightedPick(rows, [](const TaskTreasureInfo& r) { return r.Weight; }, random)];
    taskSave().IsGetProcessReward = true;
    Save();
    EventCenter::SendEvent(this, EventCode::Task_Change);
    return row;
}

std::vector<CumulativeTreasureInfo> TaskManager::GetCumulativeTreasureInfoPools() {
    std::vector<CumulativeTreasureInfo> pool = soTask().CumulativeTreasureList;
    std::mt19937 random = NewGenerator();
    std::vector<CumulativeTreasureInfo> dealt;
    while (dealt.size() < 9) {
        // If the non-repeating rows run out before nine cards are dealt, WeightedPick throws: a
        // table of five such rows deals five cards and then fails.
        const std::size_t i = WeightedPick(pool, [](const CumulativeTreasureInfo& r) { return r.Weight; }, random);
        dealt.push_back(pool[i]);
        if (!pool[i].isAllowRepeat) pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(i));
    }
    return dealt;
}

// Draws by WinWeight, not by the Weight used for dealing. The result refers to an element of
// `list`, so the caller's list must outlive it.
const CumulativeTreasureInfo& TaskManager::GetCumulativeTreasureFromPools(
    const std::vector<CumulativeTreasureInfo>& list) {
    std::mt19937 random = NewGenerator();
    const CumulativeTreasureInfo& winner =
        list[WeightedPick(list, [](const CumulativeTreasureInfo& r) { return r.WinWeight; }, random)];
    save_->IsGetCumulativeReward = false;
    // Expects nine points or more: 12 leaves 3.
    save_->CumulativeCount -= 9;
    Save();
    EventCenter::SendEvent(this, EventCode::Task_Change);
    return winner;
}
