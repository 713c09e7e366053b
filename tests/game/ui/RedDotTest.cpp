/*
 * Checks when red dots appear and go, from the bare shop rule up to the dot objects on the home
 * screen. The first test feeds rows straight to a static rule. The second rewrites the task and
 * pass saves in place and asks for each check by hand, while the third drives gold and button
 * clicks through the managers. The last two save the level before starting the game and read the
 * managers' state only after that.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/progression/TaskManager.h"
#include "game/shop/ShopManager.h"
#include "game/ui/reddot/RedDotManager.h"
#include "game/ui/widgets/KTUIButton.h"
#include "HomeFixture.h"
#include "support/IsolatedTest.h"

namespace {

class RedDotTest : public HomeFixture<IsolatedTest> {
protected:
    static bool Shown(const engine::Ref<engine::GameObject>& go) { return go && go->activeSelf(); }
    // Rows are shown in the shop unless the last argument says otherwise, so a case names only
    // what it varies.
    static ShopItem Row(int id, ShopModuleEnum module, int sort, PackTypeEnum type, bool inShop = true) {
        ShopItem row;
        row.ID = id;
        row.ShopModule = module;
        row.ModuleSort = sort;
        row.PackType = type;
        row.IsShowInShop = inShop;
        return row;
    }
};

TEST_F(RedDotTest, ShopDotComesFromTheFirstShownRowOfEachGroup) {
    using M = ShopModuleEnum;
    using P = PackTypeEnum;
    const auto firstShow = [](int id) { return id == 7; };  // only offer 7 waits on show, first time
    struct Case {
        std::vector<ShopItem> rows;
        bool dot;
    };
    // Rows are grouped by their sort number. In the fifth case the gold row leads group 2, so the
    // resident package behind it earns nothing. In the last, group 1 is led by an offer that is
    // not waiting, but a resident package leads group 4, and one such group is enough. A Once
    // package counts only through the predicate.
    for (const Case& c : std::vector<Case>{
             {{Row(1, M::Package, 0, P::Resident)}, true},
             {{Row(1, M::Package, 0, P::Resident, false)}, false},
             {{Row(1, M::Package, 0, P::Once)}, false},
             {{Row(7, M::Package, 0, P::Once)}, true},
             {{Row(1, M::Gold, 2, P::Resident), Row(2, M::Package, 2, P::Resident)}, false},
             {{Row(1, M::Package, 1, P::Once), Row(2, M::Gold, 1, P::Resident), Row(3, M::Package, 4, P::Resident)},
              true},
         }) {
        EXPECT_EQ(RedDotManager::ShopWantsDot(c.rows, firstShow), c.dot) << c.rows.size() << " rows, first " << c.rows[0].ID;
    }
}

TEST_F(RedDotTest, TaskAndPassDotsFollowTheirSaves) {
    SaveLevel(7);
    StartGame();
    RedDotManager* dots = RedDotManager::Instance();
    TaskSave& tasks = TaskManager::Instance()->taskSave();
    // The loop below writes entries 0 to 2 by index, so it needs exactly this many tasks.
    ASSERT_EQ(tasks.TaskList.size(), 3u);
    struct TaskCase {
        bool finishedUnclaimed;
        int cumulative;
        int claimed;
        bool boxOpened;
        bool dot;
    };
    // Three things raise the dot: a finished task not yet claimed, 9 points (8 are too few), or
    // all three tasks claimed while the box is unopened. The last holds even at 3 points, and
    // opening the box ends it.
    for (const TaskCase& c : std::vector<TaskCase>{{true, 0, 0, false, true},
                                                   {false, 0, 0, false, false},
                                                   {false, 9, 0, false, true},
                                                   {false, 8, 0, false, false},
                                                   {false, 3, 3, false, true},
                                                   {false, 3, 3, true, false},
                                                   {false, 3, 2, false, false}}) {
        for (std::size_t i = 0; i < 3; ++i) {
            tasks.TaskList[i].isGetReward = static_cast<int>(i) < c.claimed;
            // A claimed task is also finished, so the saves stay consistent. The unclaimed one is
            // put last, at index 2, which is claimed only in the cases with three claims.
            tasks.TaskList[i].isFinish = tasks.TaskList[i].isGetReward || (i == 2 && c.finishedUnclaimed);
        }
        tasks.CumulativeCount = c.cumulative;
        tasks.IsGetProcessReward = c.boxOpened;
        dots->CheckDailyTaskDot();
        EXPECT_EQ(dots->HasDot(RedDot::DailyTask), c.dot) << c.cumulative << " points, " << c.claimed << " claimed";
    }

    // A reference into the live save, so the writes below reach what the check reads.
    PassSave& pass = *PassManager::Instance()->currentPassSave;
    struct PassCase {
        int unlocked;
        std::vector<int> free, pay;
        bool isPay, dot;
    };
    // One unlocked level gives a dot until it is in the free list. With premium on, the same level
    // must be in the pay list too.
    for (const PassCase& c : std::vector<PassCase>{{0, {}, {}, false, false},
                                                   {1, {}, {}, false, true},
                                                   {1, {1}, {}, false, false},
                                                   {1, {1}, {}, true, true},
                                                   {1, {1}, {1}, true, false}}) {
        pass.UnlockLevel = c.unlocked;
        pass.freeGetList = c.free;
        pass.payGetList = c.pay;
        pass.isPay = c.isPay;
        dots->CheckPassRedDot();
        EXPECT_EQ(dots->HasDot(RedDot::Pass), c.dot) << c.unlocked << " unlocked, premium " << c.isPay;
    }
}

// The first vehicle's cheapest upgrade (handling from level 0) costs 80 gold.
TEST_F(RedDotTest, HomeDotsFollowGoldAndTheGarageDotGoesOnceOpened) {
    SaveLevel(7);
    StartGame();
    ItemManager* items = ItemManager::Instance();
    items->AddGold(49, false, "");
    ShopManager::Instance()->Init();
    RedDotManager* dots = RedDotManager::Instance();
    dots->Init();
    EXPECT_TRUE(dots->CarRedDots().empty()) << "49 gold at start-up earns nothing";
    // Set after the dots were initialised, so the home screen has to pick it up when it opens.
    TaskManager::Instance()->taskSave().TaskList[0].isFinish = true;

    ViewMain* home = OpenHome();
    ASSERT_TRUE(home);
    // Held by reference and read again after the second Main command, which relies on that command
    // redrawing this same screen.
    const auto& objects = home->redDotArray;
    ASSERT_EQ(objects.size(), 5u);
    EXPECT_TRUE(Shown(objects[0])) << "the resident package leads its shop group";
    EXPECT_FALSE(Shown(objects[3]));
    EXPECT_TRUE(Shown(objects[4])) << "a finished task waits to be claimed";

    items->AddGold(30, true, "");  // 79: the first change computes without the 50 gate, still short
    EXPECT_TRUE(dots->CarRedDots().empty());
    items->AddGold(1, true, "");
    ASSERT_EQ(dots->CarRedDots().size(), 1u);
    const CarRedDot& car = dots->CarRedDots()[0];
    // An affordable upgrade marks the vehicle's icon and its grade entrance, but not the change
    // entrance.
    EXPECT_TRUE(car.carIcon && car.gradeEntrance && !car.changeEntrance);
    EXPECT_TRUE(dots->HasDot(RedDot::Garage));
    ViewOpenCommand::Create(ViewCode::Main, {}).Execute();  // drawn again
    Steps(30);
    EXPECT_TRUE(Shown(objects[3]));

    home->button_garage->onClick.Invoke();
    Steps(20);
    EXPECT_TRUE(dots->clickGarage);
    EXPECT_FALSE(dots->HasDot(RedDot::Garage));
    // Takes the balance from 80 back to 0, so the vehicle dots must go before the 500 below brings
    // them back.
    items->AddGold(-80, true, "");
    EXPECT_TRUE(dots->CarRedDots().empty());
    items->AddGold(500, true, "");
    EXPECT_FALSE(dots->CarRedDots().empty()) << "the vehicle dots keep following the gold";
    EXPECT_FALSE(dots->HasDot(RedDot::Garage)) << "but the garage button stays clear until the next start";

    home->button_shop->onClick.Invoke();
    Steps(20);
    EXPECT_FALSE(dots->HasDot(RedDot::Shop));
}

}  // namespace
