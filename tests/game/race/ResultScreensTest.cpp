/*
 * Runs the result, boss win, boss lose and ladder screens over real managers and checks what they
 * pay, save and open next. A test sets the managers' values, opens a screen by command, lets
 * simulated time pass and then reads the managers, the list of open views and the number of level
 * releases. Several rewards are booked while the screen is drawn, before any tap, so many checks
 * come right after opening. Tests of saving drop all managers and start them again, which leaves
 * the stored data as the sole source of the values. The managers are shared singletons, so the
 * order of start, change and opening matters in every test.
 */
#include <functional>
#include <optional>

#include "engine/assets/Addressables.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/ui/graphics/Canvas.h"
#include "engine/ui/graphics/CanvasScaler.h"
#include "engine/ui/layout/RectTransform.h"
#include "game/frame/events/EventCenter.h"
#include "game/frame/events/EventCode.h"
#include "game/frame/managers/AbsManager.h"
#include "game/frame/managers/MonoAssist.h"
#include "engine/platform/Settings.h"
#include "game/progression/PassManager.h"
#include "game/progression/TaskManager.h"
#include "game/progression/TreasureManager.h"
#include "game/race/BossManager.h"
#include "game/sdk/services/MyAdsManager.h"
#include "game/race/GameManager.h"
#include "game/race/views/ViewBossLevelLose.h"
#include "game/race/views/ViewBossLevelWin.h"
#include "game/race/views/ViewBossList.h"
#include "game/race/views/ViewResultWin.h"
#include "game/shop/ItemManager.h"
#include "game/ui/AbsUIManagerBase.h"
#include "game/ui/ViewCode.h"
#include "game/ui/ViewOpenCommand.h"
#include "game/ui/widgets/KTUIButton.h"
#include "support/IsolatedTest.h"

namespace {

// The result and boss screens with their real templates, headless, over the real managers; a level release
// is only counted.
class ResultScreensTest : public IsolatedTest {
protected:
    void SetUp() override {
        IsolatedTest::SetUp();
        engine::Addressables::Initialize();
        engine::GameObject::Create("MonoAssist")->AddComponent<MonoAssist>();
        auto* root = engine::RectTransform::Create("UIRoot");
        root->gameObject()->AddComponent<engine::Canvas>();
        root->gameObject()->AddComponent<engine::CanvasScaler>()->referenceResolution = {1080, 1920};
        ui = root->gameObject()->AddComponent<AbsUIManagerBase>();
        ui->Init();
        // These three managers start for every test. The pass, task and advert managers are
        // started by the tests that need them.
        ItemManager::Instance()->Init();
        GameManager::Instance()->Init();
        BossManager::Instance()->Init();
        // The count of releases tells a test whether the flow went on to load a level, without a
        // level being there.
        EventCenter::AddListener(EventCode::Asset_ReleaseCurrentLevel,
                                 EventHandler(this, [this](const std::any&, const KTEventArgs&) { ++released; }));
    }

    // Opens a screen and lets half a second pass, 30 steps, so that it is built and drawn before
    // the pointer is handed out. Rewards booked with the drawing are therefore already in the
    // managers when this returns. The result is null if no such view is open, so callers assert it
    // before use.
    template <class T>
    T* Open(const ViewCode& code, std::any data = {}) {
        ViewOpenCommand::Create(code, std::move(data)).Execute();
        Seconds(0.5f);
        return ui->GetView<T>(code);
    }
    // Looks for the code in the list of views and passes over empty places. It needs no view type,
    // so it also serves for screens whose class is not included here.
    bool IsOpen(const ViewCode& code) const {
        for (const auto& view : ui->viewList)
            if (view && *view->ViewCode_ == code) return true;
        return false;
    }
    // Runs whole steps of one sixtieth of a second and drops the rest: 0.5 s makes 30 steps.
    // Delays and animations thus advance without any real waiting.
    static void Seconds(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) engine::Runtime::Step(1.0 / 60);
    }
    // Asks for the manager anew on each call, because DropAll discards the instance and a kept
    // pointer would not outlive it.
    static int Gold() { return ItemManager::Instance()->Gold; }

    AbsUIManagerBase* ui = nullptr;
    int released = 0;
};

TEST_F(ResultScreensTest, GoldCountsUpFasterForSmallGainsOnBothScreens) {
    struct Row {
        int gain;
        // The expected counting time in seconds on the result screen and on the boss win screen.
        float result, boss;
    };
    // The gains 16 and 17 stand on either side of a step: one more coin takes the result screen
    // from 0.4 s to 0.6 s and the boss screen from 0.5 s to 0.8 s.
    for (const Row& row : {Row{3, 0.1f, 0.1f}, Row{8, 0.2f, 0.3f}, Row{16, 0.4f, 0.5f}, Row{17, 0.6f, 0.8f}}) {
        EXPECT_FLOAT_EQ(ViewResultWin::GoldCount.Seconds(row.gain), row.result) << row.gain;
        EXPECT_FLOAT_EQ(ViewBossLevelWin::GoldCount.Seconds(row.gain), row.boss) << row.gain;
    }
}

// From level 4 on a first place adds a boss cup; the fourth opens the boss level, and the result screen then
// leads to the boss preview instead of the next level.
TEST_F(ResultScreensTest, FirstPlacesFillTheBossCupsAndTheFourthLeadsToTheBossPreview) {
    BossManager* boss = BossManager::Instance();
    // The record holds the level, the place, the gold and the experience, in that order. Here it
    // is level 4 in second place, so the place alone withholds the cup.
    Open<ViewResultWin>(ViewCode::Result, ViewResultWinData{4, 2, 100, 0});
    EXPECT_EQ(boss->bossProcess, 0) << "no cup for a second place";
    ViewCloseCommand::Create(ViewCode::Result, false, true).Execute();
    Seconds(0.5f);

    // Three cups are set by hand and the first place below brings the fourth. That opens the boss
    // level and puts the count back to 0 while the screen is drawn.
    boss->bossProcess = 3;
    auto* result = Open<ViewResultWin>(ViewCode::Result, ViewResultWinData{4, 1, 300, 0});
    ASSERT_TRUE(result);
    EXPECT_TRUE(boss->isOpenBossLevel);
    EXPECT_EQ(boss->bossProcess, 0);
    EXPECT_EQ(result->settleTriggerArray[0], 0) << "round 0's boss opened";
    // Eight seconds let the chain of result steps run to its end without a tap.
    Seconds(8);
    EXPECT_FALSE(IsOpen(ViewCode::Result));
    EXPECT_TRUE(IsOpen(ViewCode::BossPreview));
    EXPECT_EQ(released, 0) << "the preview loads the boss level when the player goes on";
    // The button is looked up by name through the base view, since this test does not include the
    // preview's own class. Its callback is called directly, as a tap would do.
    ui->GetView<AbsViewBase>(ViewCode::BossPreview)->GetElement<KTUIButton>("button_tap_to_continue")->clickCallBack();
    Seconds(0.5f);
    EXPECT_EQ(released, 1);
}

// While the reward screens are not built, a full bar pays its reward on the result screen itself: the bar has
// moved on to its next reward either way, so nothing may be lost.
TEST_F(ResultScreensTest, AFullPaintBarPaysItsPaintAndTheChainGoesOn) {
    // With no boss level open, the chain ends in the next level and not in the boss preview.
    BossManager::Instance()->isOpenBossLevel = false;
    TreasureManager* treasure = TreasureManager::Instance();
    // A race adds 20 to this bar, so 80 is one race short of full: 80 + 20 fills it, and it is
    // back at 0 once the screen is drawn.
    treasure->treasureSave().NosProcess = 80;
    // The paint is copied before the screen opens, because afterwards the bar already points to
    // its next reward and the item to look for would be lost.
    const std::optional<TreasureData> paint = treasure->GetCurrentPaintData();
    ASSERT_TRUE(paint);
    // The item must not be owned beforehand, or finding it afterwards would prove nothing.
    ASSERT_FALSE(ItemManager::Instance()->OwnItemHashSet().contains(paint->ItemID));
    auto* result = Open<ViewResultWin>(ViewCode::Result, ViewResultWinData{3, 2, 100, 0});
    ASSERT_TRUE(result);
    EXPECT_EQ(treasure->treasureSave().NosProcess, 0) << "granted and saved when drawn";
    Seconds(8);
    EXPECT_TRUE(ItemManager::Instance()->OwnItemHashSet().contains(paint->ItemID));
    EXPECT_FALSE(IsOpen(ViewCode::Result));
    EXPECT_EQ(released, 1) << "and on to the next level";
    // Level 3 opens the upgrade screens between levels: while they are not built the flow goes round them and
    // leaves no advert click block over the next level.
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Warning, "UI: screen ViewUpgradeCar is not built yet"));
    EXPECT_FALSE(ui->adBlockClick->activeSelf());
}

// From the pass's level on the race's experience goes into the pass when the screen is drawn; a record without
// experience (the pay switch on) leaves the pass step out.
TEST_F(ResultScreensTest, ThePassTakesTheRaceExperienceFromItsUnlockLevel) {
    BossManager::Instance()->isOpenBossLevel = false;
    PassManager* pass = PassManager::Instance();
    pass->Init();
    ASSERT_TRUE(pass->currentConfig());
    // Level and experience are folded into one number, so that a level-up, which lowers
    // currentEXP, still counts as a gain. For example level 2 with 30 gives 2030 and level 3 with
    // 5 gives 3005. The same sum is used for each comparison below.
    const int before = pass->currentPassSave->currentEXP + 1000 * pass->currentPassSave->UnlockLevel;
    // Level 6 has experience to give but lies below the unlock level. The next record reaches
    // level 7 with no experience, and the third has both, so each condition is tested on its own.
    auto* result = Open<ViewResultWin>(ViewCode::Result, ViewResultWinData{6, 1, 100, 20});
    ASSERT_TRUE(result);
    EXPECT_FALSE(result->widget_xp->activeSelf()) << "below the pass's level";
    ViewCloseCommand::Create(ViewCode::Result, false, true).Execute();
    Seconds(0.5f);

    result = Open<ViewResultWin>(ViewCode::Result, ViewResultWinData{7, 1, 100, 0});
    EXPECT_FALSE(result->widget_xp->activeSelf()) << "no experience to give";
    ViewCloseCommand::Create(ViewCode::Result, false, true).Execute();
    Seconds(0.5f);

    result = Open<ViewResultWin>(ViewCode::Result, ViewResultWinData{7, 1, 100, 20});
    ASSERT_TRUE(result);
    EXPECT_TRUE(result->widget_xp->activeSelf());
    // The screen keeps the values from before the gain. They must still equal the sum taken at the
    // start, which also shows that the two earlier screens added nothing.
    EXPECT_EQ(result->beforeAddPassExp + 1000 * result->beforeAddPassLevel, before);
    EXPECT_GT(pass->currentPassSave->currentEXP + 1000 * pass->currentPassSave->UnlockLevel, before) << "saved with the drawing";
    Seconds(10);
    EXPECT_FALSE(IsOpen(ViewCode::Result)) << "the pass step plays through";
}

// Quitting right after a finish loses nothing: the daily tasks the finish counted and the pass experience,
// treasure and paint progress the result screen adds are on disk as soon as the screen is drawn.
TEST_F(ResultScreensTest, AFinishIsOnDiskAsSoonAsTheResultScreenIsDrawn) {
    BossManager::Instance()->isOpenBossLevel = false;
    // Used twice, for the first start and for the restart after the managers are dropped, so both
    // runs load their data in the same way.
    auto start = [] {
        TaskManager::Instance()->Init();
        PassManager::Instance()->Init();
        TreasureManager::Instance()->Init();
    };
    start();
    // These are copies, not references. The screen changes the originals, and dropping the
    // managers would leave references dangling.
    const TaskSave tasksBefore = TaskManager::Instance()->taskSave();
    const PassSave passBefore = *PassManager::Instance()->currentPassSave;
    const TreasureSave barsBefore = TreasureManager::Instance()->treasureSave();
    // What the finish sends, then its result screen with every result step unlocked.
    EventCenter::SendEvent(this, EventCode::Task_DriveMeters, 1200.0f);
    EventCenter::SendEvent(this, EventCode::Task_FinishLevel);
    EventCenter::SendEvent(this, EventCode::Task_WinRankOne);
    // Level 8 lies above the levels at which the boss cups and the pass begin, and the record
    // carries 20 experience for the pass.
    ASSERT_TRUE(Open<ViewResultWin>(ViewCode::Result, ViewResultWinData{8, 1, 100, 20}));
    // Taken half a second after the opening, long before the chain of steps ends. This is the
    // state that must survive a quit at this moment.
    const TaskSave tasks = TaskManager::Instance()->taskSave();
    const PassSave pass = *PassManager::Instance()->currentPassSave;
    const TreasureSave bars = TreasureManager::Instance()->treasureSave();

    // Everything held in memory goes here, with no closing of the screen and no extra save.
    // Whatever start() finds next must have been stored already.
    AbsManager::DropAll();
    start();
    const TaskSave& tasksAfter = TaskManager::Instance()->taskSave();
    // The sizes are asserted first because the loop below uses one index for both lists.
    ASSERT_EQ(tasksAfter.TaskList.size(), tasks.TaskList.size());
    int counted = 0;
    for (std::size_t i = 0; i < tasks.TaskList.size(); ++i) {
        EXPECT_EQ(tasksAfter.TaskList[i].FinishCount, tasks.TaskList[i].FinishCount) << i;
        // Adds up the growth over all tasks, since it does not matter which of them the three
        // events counted into.
        counted += tasks.TaskList[i].FinishCount - tasksBefore.TaskList[i].FinishCount;
    }
    EXPECT_GT(counted, 0) << "the finish counted into the opening tasks";
    const PassSave& passAfter = *PassManager::Instance()->currentPassSave;
    EXPECT_EQ(passAfter.currentEXP + 1000 * passAfter.UnlockLevel, pass.currentEXP + 1000 * pass.UnlockLevel);
    EXPECT_GT(pass.currentEXP + 1000 * pass.UnlockLevel, passBefore.currentEXP + 1000 * passBefore.UnlockLevel);
    const TreasureSave& barsAfter = TreasureManager::Instance()->treasureSave();
    EXPECT_EQ(barsAfter.TreasureProcess, bars.TreasureProcess);
    EXPECT_EQ(barsAfter.NosProcess, bars.NosProcess);
    // Both bars gain 20 per race. The plain sum holds because neither bar fills here; a full one
    // would go back to 0.
    EXPECT_EQ(bars.TreasureProcess, barsBefore.TreasureProcess + 20);
    EXPECT_EQ(bars.NosProcess, barsBefore.NosProcess + 20);
}

TEST_F(ResultScreensTest, ABossWinPaysItsPrizeOnceWhenDrawnAndGoesOnToTheLadder) {
    const int before = Gold();
    // The gold was read before this line, because the prize is paid during the half second in
    // which Open draws the screen.
    auto* win = Open<ViewBossLevelWin>(ViewCode::BossLevelWin);
    ASSERT_TRUE(win);
    EXPECT_EQ(win->goldReward, 500) << "round 0's prize";
    EXPECT_EQ(Gold(), before + 500) << "paid with the screen, before any tap";
    // The second tap and the advert come before any step has run, so the screen has to refuse them
    // by its own state and cannot rely on being closed.
    win->button_tap_to_continue->clickCallBack();
    win->button_tap_to_continue->clickCallBack();
    win->OnClickAD();
    Seconds(3);
    EXPECT_EQ(Gold(), before + 500) << "continuing twice or an advert after it pays nothing more";
    EXPECT_TRUE(IsOpen(ViewCode::BossList));
    EXPECT_FALSE(IsOpen(ViewCode::BossLevelWin));

    // Only the item manager is started again, so the gold read next comes from the saved data.
    AbsManager::DropAll();
    ItemManager::Instance()->Init();
    EXPECT_EQ(Gold(), before + 500) << "after a restart";
}

TEST_F(ResultScreensTest, AWatchedAdvertTriplesTheBossPrize) {
    // The answer delay is set before the advert manager starts, so that the half second after the
    // click is enough for the answer to arrive.
    engine::Settings::Set("sdk-answer-delay", "0");
    MyAdsManager::Instance()->Init();
    const int before = Gold();
    auto* win = Open<ViewBossLevelWin>(ViewCode::BossLevelWin);
    ASSERT_TRUE(win);
    win->OnClickAD();
    Seconds(0.5f);
    ASSERT_TRUE(win->isWatchADSuccess) << "the default channel's advert succeeds";
    // The drawing has already paid 500, so the advert adds the other 1000 to reach three times the
    // prize.
    EXPECT_EQ(Gold(), before + 1500);
    win->button_tap_to_continue->clickCallBack();  // during the advert's animation
    Seconds(3);
    EXPECT_EQ(Gold(), before + 1500);
    EXPECT_TRUE(IsOpen(ViewCode::BossList));
}

TEST_F(ResultScreensTest, ALostBossRetriesTheSameRoundOrSkipsToTheLadderWhichMovesTheCycleOn) {
    BossManager* boss = BossManager::Instance();
    // Round 2 with an open boss level is the state in which a player reaches this screen. Retry
    // must keep both values, while skipping changes both.
    boss->bossRound = 2;
    boss->isOpenBossLevel = true;
    auto* lose = Open<ViewBossLevelLose>(ViewCode::BossLevelLose);
    ASSERT_TRUE(lose);
    lose->button_retry->clickCallBack();
    Seconds(0.5f);
    EXPECT_EQ(released, 1) << "the level goes behind the Loading screen and the boss level loads again";
    EXPECT_TRUE(boss->isOpenBossLevel);
    EXPECT_EQ(boss->bossRound, 2);

    lose = Open<ViewBossLevelLose>(ViewCode::BossLevelLose);
    ASSERT_TRUE(lose);
    // Read after the retry and before the skip, so the later comparison covers the skip and the
    // ladder alone.
    const int gold = Gold();
    lose->button_skip->clickCallBack();
    // Four seconds end just before the ladder's move at 4.25 s, and one more second goes past it.
    // The two checks together pin down when the round changes.
    Seconds(4);
    EXPECT_EQ(boss->bossRound, 2) << "the ladder moves on 4.25 s after it shows";
    Seconds(1);
    EXPECT_EQ(boss->bossRound, 3);
    EXPECT_FALSE(boss->isOpenBossLevel);
    EXPECT_EQ(Gold(), gold) << "no prize for a skipped boss";
    EXPECT_FALSE(ui->GetView<ViewBossLevelLose>(ViewCode::BossLevelLose)) << "the ladder closed the lose screen";
    auto* ladder = ui->GetView<ViewBossList>(ViewCode::BossList);
    ASSERT_TRUE(ladder);
    ASSERT_EQ(ladder->cellList.size(), 5u);
    // The retry has already counted one release, so the tap here must bring the total to 2.
    ladder->button_tap_to_continue->clickCallBack();
    Seconds(0.5f);
    EXPECT_EQ(released, 2) << "without the garage screens the next level loads";
}

}  // namespace
