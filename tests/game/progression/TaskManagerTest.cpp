/*
 * Follows the daily task list from its first creation through counting, claiming and renewal to
 * the reward draws. Game events drive the manager, and Saved reads the stored record past it, so a
 * test can tell what is in memory from what has been written. Renewal happens inside taskSave()
 * when the clock and the state of the list allow it, so a test moves the time and then reads the
 * list. taskSave() returns the live record by reference, and tests that compare before and after
 * take a copy.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/platform/DateTime.h"
#include "engine/storage/Prefs.h"
#include "game/frame/events/EventCenter.h"
#include "game/frame/events/EventCode.h"
#include "game/frame/utilities/TotalExtend.h"
#include "game/progression/TaskManager.h"
#include "support/IsolatedTest.h"

using namespace std::chrono;

namespace {

// The opening list of the content: finish 3 levels, drive 5 km, use NOS 5 times.
constexpr int FinishLevels = 2, Drive = 4, UseNos = 6;

class TaskManagerTest : public IsolatedTest {
protected:
    void SetUp() override {
        IsolatedTest::SetUp();
        // The odd 123 ms give the time a millisecond part, which the task draw depends on.
        SetNow(sys_days(2030y / 5 / 6) + 8h + 123ms);
    }
    void TearDown() override {
        engine::DateTime::SetClock({});
        IsolatedTest::TearDown();
    }
    void SetNow(system_clock::time_point t) {
        now = t;
        engine::DateTime::SetClock([this] { return now; });
    }
    // Moves the clock relative to its present value; a negative duration sets it back.
    void Later(system_clock::duration d) { SetNow(now + d); }

    static TaskManager* Start() {
        TaskManager* tasks = TaskManager::Instance();
        tasks->Init();
        return tasks;
    }
    // Drops the managers first, so that Instance() builds a new one that has to load its list from
    // the prefs.
    static TaskManager* Restart() {
        AbsManager::DropAll();
        return Start();
    }
    // Reads the prefs directly, without the manager, and so never sets off a renewal.
    static TaskSave Saved() { return TotalExtend::GetEncryptedJson<TaskSave>(TaskManager::TASK_SAVE_KEY, {}); }
    static std::vector<int> Ids(const TaskSave& save) {
        std::vector<int> ids;
        for (const auto& t : save.TaskList) ids.push_back(t.TaskID);
        return ids;
    }
    system_clock::time_point now;
};

// Counts the raises of an event while alive.
struct Counter {
    // The handler keeps a pointer to this counter, so a Counter must stay where it is while it
    // listens, and the destructor takes the listener off before count goes away.
    explicit Counter(Event& event) : event(event) { EventCenter::AddListener(event, Handler()); }
    ~Counter() { EventCenter::RemoveListener(event, Handler()); }
    EventHandler Handler() {
        return EventHandler(this, [this](const std::any&, const KTEventArgs&) { ++count; });
    }
    Event& event;
    int count = 0;
};

TEST_F(TaskManagerTest, FirstStartMakesAndSavesTheOpeningList) {
    Counter change(EventCode::Task_Change);
    TaskManager* tasks = Start();
    EXPECT_EQ(change.count, 1);
    EXPECT_EQ(Ids(Saved()), (std::vector<int>{FinishLevels, Drive, UseNos}));
    EXPECT_EQ(Saved().CumulativeCount, 0);
    EXPECT_EQ(tasks->taskSave().TaskList[1].TargetCount, 5000);  // kilometres counted in metres
    EXPECT_EQ(tasks->currentDailyTaskDic.size(), 3u);
}

TEST_F(TaskManagerTest, RaceEventsCountAndAreSavedAtOnce) {
    Start();
    Counter change(EventCode::Task_Change);
    Counter finish(EventCode::Task_Finish);
    EventCenter::SendEvent(this, EventCode::Task_DriveMeters, 3000.0f);
    EventCenter::SendEvent(this, EventCode::Task_DriveMeters, 2700.9f);
    for (int i = 0; i < 3; ++i) EventCenter::SendEvent(this, EventCode::Task_FinishLevel);
    // Two drives and three finished levels make five changes. Two tasks finish: the drive at 3000
    // + 2700.9 metres, past its 5000, and the levels at the third of 3.
    EXPECT_EQ(change.count, 5);
    EXPECT_EQ(finish.count, 2);

    EventCenter::SendEvent(this, EventCode::Task_FinishLevel);  // finished already
    EventCenter::SendEvent(this, EventCode::Task_UseShield);    // no such task in the list
    EXPECT_EQ(change.count, 5);

    // Quitting right after the race loses nothing.
    TaskSave saved = Restart()->taskSave();
    EXPECT_EQ(saved.TaskList[0].FinishCount, 3);
    EXPECT_TRUE(saved.TaskList[0].isFinish);
    EXPECT_EQ(saved.TaskList[1].FinishCount, 5000);  // capped, not 5700
    EXPECT_TRUE(saved.TaskList[1].isFinish);
    EXPECT_EQ(saved.TaskList[2].FinishCount, 0);
    // The manager made by the restart listens as well: one use takes the stored count from 0 to 1.
    EventCenter::SendEvent(this, EventCode::Task_UseNOS);
    EXPECT_EQ(Saved().TaskList[2].FinishCount, 1);
}

TEST_F(TaskManagerTest, RenewsAfterTwelveHoursOnceTheScreenWasSeen) {
    TaskManager* tasks = Start();
    // This claim raises CumulativeCount to 1, which has to outlive the renewal below, while the
    // counts of the tasks do not.
    EventCenter::SendEvent(this, EventCode::Task_GetReward, FinishLevels);
    Later(13h);
    EXPECT_EQ(Ids(tasks->taskSave()), (std::vector<int>{FinishLevels, Drive, UseNos}));  // never seen

    // Takes back the 13 hours and adds 12, which lands exactly on the limit. Renewal needs more
    // than 12 hours, so one second later it happens.
    SetNow(now - 13h + 12h);
    tasks->OnSeenTask();
    EXPECT_EQ(Ids(tasks->taskSave()), (std::vector<int>{FinishLevels, Drive, UseNos}));  // exactly 12 hours

    Counter refresh(EventCode::Task_ListRefresh);
    Later(1s);
    // The read itself renews the list, raises Task_ListRefresh and saves the result.
    TaskSave renewed = tasks->taskSave();
    EXPECT_EQ(refresh.count, 1);
    EXPECT_EQ(renewed.CumulativeCount, 1);
    EXPECT_EQ(renewed.CreateTime, engine::DateTime::UtcNow());
    EXPECT_EQ(Saved().CreateTime, renewed.CreateTime);
    // The sum is 0 only if count, finished flag and claimed flag are all clear, as none of them
    // goes below zero.
    for (const auto& t : renewed.TaskList) EXPECT_EQ(t.FinishCount + t.isFinish + t.isGetReward, 0);
}

TEST_F(TaskManagerTest, AClockSetBackNeverRenewsEarly) {
    TaskManager* tasks = Start();
    tasks->OnSeenTask();
    // A copy, since a reference would change along with the list and the comparison would prove
    // nothing.
    const TaskSave before = tasks->taskSave();
    Later(-30h);
    EXPECT_EQ(Ids(tasks->taskSave()), Ids(before));
    // Back from 30 hours before to 11 hours after the creation: the detour must neither renew the
    // list nor shift its creation time.
    Later(30h + 11h);  // 11 hours after the list was made
    EXPECT_EQ(tasks->taskSave().CreateTime, before.CreateTime);
}

TEST_F(TaskManagerTest, AFinishedListWaitsForItsBox) {
    TaskManager* tasks = Start();
    tasks->OnSeenTask();
    // Fills each task to its target straight in the record, without events.
    for (auto& t : tasks->taskSave().TaskList) t.TryAddProcess(t.TargetCount);
    Later(30h);
    EXPECT_EQ(tasks->taskSave().CreateTime, Saved().CreateTime);
    const auto createTime = tasks->taskSave().CreateTime;
    // The list has been seen and is 30 hours old, yet with two of three rewards claimed it still
    // stays.
    for (int id : {FinishLevels, Drive}) EventCenter::SendEvent(this, EventCode::Task_GetReward, id);
    EXPECT_EQ(tasks->taskSave().CreateTime, createTime);

    EventCenter::SendEvent(this, EventCode::Task_GetReward, UseNos);
    // The third claim and then the box free the list, and the next read renews it. The three
    // claims stay in CumulativeCount.
    tasks->RequestProcessReward();
    EXPECT_TRUE(Saved().IsGetProcessReward);
    Later(1s);
    EXPECT_FALSE(tasks->taskSave().IsGetProcessReward);
    EXPECT_NE(tasks->taskSave().CreateTime, createTime);
    EXPECT_EQ(tasks->taskSave().CumulativeCount, 3);
}

TEST_F(TaskManagerTest, ClaimsStopCountingAt999) {
    TaskManager* tasks = Start();
    tasks->taskSave().CumulativeCount = 999;
    // The count stays at its ceiling of 999, but the claim itself is still recorded.
    EventCenter::SendEvent(this, EventCode::Task_GetReward, Drive);
    EXPECT_EQ(Saved().CumulativeCount, 999);
    EXPECT_TRUE(Saved().TaskList[1].isGetReward);
}

TEST_F(TaskManagerTest, RenewalsInTheSameMillisecondDrawTheSameTasks) {
    TaskManager* tasks = Start();
    tasks->RefreshDailyTask();
    const std::vector<int> first = Ids(tasks->taskSave());
    EXPECT_EQ(first.size(), 3u);
    EXPECT_NE(first[0], first[1]);
    EXPECT_NE(first[1], first[2]);
    EXPECT_NE(first[0], first[2]);
    // Whole hours and seconds leave the millisecond part at 123, so the draw repeats although the
    // time and the list it replaces are different.
    Later(7h + 3s);
    tasks->RefreshDailyTask();
    EXPECT_EQ(Ids(tasks->taskSave()), first);
}

TEST_F(TaskManagerTest, DamagedRecordIsKeptAsideAndTheOpeningListStarts) {
    // This is well-formed JSON with a string where a number belongs, so the failure comes from the
    // type and not from the syntax.
    engine::EncryptedPrefs::SetString(TaskManager::TASK_SAVE_KEY, R"({"CumulativeCount":"x"})");
    TaskManager* tasks = Start();
    EXPECT_EQ(Ids(tasks->taskSave()), (std::vector<int>{FinishLevels, Drive, UseNos}));
    EXPECT_TRUE(engine::EncryptedPrefs::HasKey(std::string(TaskManager::TASK_SAVE_KEY) + ".unreadable-1"));
}

TEST_F(TaskManagerTest, BoxDrawsFollowTheirWeights) {
    auto table = engine::Resources::Load<SO_DailyTask>(SO_DailyTask::ResourcePath);
    // Only the row with ID 3 has a last value above zero, so every box draw has to return it.
    table->ProcessTreasureList = {{1, 10, 1, 0}, {2, 20, 1, 0}, {3, 30, 1, 5}};
    CumulativeTreasureInfo repeat;
    repeat.ID = 1;
    repeat.Weight = 1;
    repeat.WinWeight = 1;
    repeat.isAllowRepeat = true;
    table->CumulativeTreasureList = {repeat};
    // Three cards that may not repeat, each a hundred times heavier than the repeatable one. Each
    // must still turn up exactly once among the nine, which leaves 9 - 3 = 6 places for ID 1.
    for (int id = 2; id <= 4; ++id) {
        CumulativeTreasureInfo once = repeat;
        once.ID = id;
        once.Weight = 100;
        once.isAllowRepeat = false;
        table->CumulativeTreasureList.push_back(once);
    }
    TaskManager* tasks = Start();
    // Six rounds 7 ms apart, so the draws are tried at different millisecond parts.
    for (int ms = 0; ms < 40; ms += 7) {
        Later(milliseconds(7));
        EXPECT_EQ(tasks->RequestProcessReward().ID, 3);
        std::vector<CumulativeTreasureInfo> cards = tasks->GetCumulativeTreasureInfoPools();
        ASSERT_EQ(cards.size(), 9u);
        int repeats = 0;
        for (int id = 2; id <= 4; ++id) {
            EXPECT_EQ(std::count_if(cards.begin(), cards.end(), [&](const auto& c) { return c.ID == id; }), 1) << id;
        }
        for (const auto& c : cards) repeats += c.ID == 1;
        EXPECT_EQ(repeats, 6);
    }

    tasks->taskSave().CumulativeCount = 13;
    Counter change(EventCode::Task_Change);
    std::vector<CumulativeTreasureInfo> cards = tasks->GetCumulativeTreasureInfoPools();
    // The winner is a reference into cards and not a copy, so cards has to outlive it.
    const CumulativeTreasureInfo& winner = tasks->GetCumulativeTreasureFromPools(cards);
    EXPECT_TRUE(&winner >= cards.data() && &winner < cards.data() + cards.size());
    // A draw costs nine claims: 13 - 9 = 4.
    EXPECT_EQ(Saved().CumulativeCount, 4);
    EXPECT_EQ(change.count, 1);
}

}  // namespace
