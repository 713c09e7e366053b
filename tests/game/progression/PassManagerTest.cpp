/*
 * Runs the season pass against a fixed clock and a small table of three seasons, and checks
 * levels, the change of season, the purchase and a damaged record. Start drops the managers and
 * builds the pass again, so what a test reads after it has come back through the stored prefs, as
 * after quitting the game. To end a season a test moves now forward and calls Start again. The
 * first Start has to come before that move, since it stores the time the season is counted from.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/platform/DateTime.h"
#include "engine/storage/Prefs.h"
#include "game/frame/records/ConstSaveKey.h"
#include "game/frame/utilities/TotalExtend.h"
#include "game/progression/PassManager.h"
#include "game/progression/TreasureManager.h"
#include "support/IsolatedTest.h"

using namespace std::chrono;

namespace {

class PassManagerTest : public IsolatedTest {
protected:
    void SetUp() override {
        IsolatedTest::SetUp();
        now = sys_days(2030y / 5 / 6) + 8h;
        // The clock reads the member now at each call, so a test shifts the time by assigning to
        // it.
        engine::DateTime::SetClock([this] { return now; });
        // Three seasons A, B, C of three levels of 100 experience each.
        auto& seasons = SO_Pass::Instance()->passList;
        seasons.resize(1);
        seasons[0].passLevelList.resize(3);
        for (auto& row : seasons[0].passLevelList) row.ExpRequest = 100;
        for (int id : {2, 3}) {
            seasons.push_back(seasons[0]);
            seasons.back().UniqueID = id;
        }
    }
    void TearDown() override {
        // The clock lambda holds this fixture, so it has to be gone before the fixture is.
        engine::DateTime::SetClock({});
        IsolatedTest::TearDown();
    }
    static PassManager* Start() {
        AbsManager::DropAll();
        PassManager* pass = PassManager::Instance();
        pass->Init();
        pass->AfterInitWait();
        return pass;
    }
    static void Bought(std::vector<int> ids) {
        TotalExtend::SetEncryptedJson(ConstSaveKey::BEEN_PAY_PASS_LIST_KEY, ids);
    }

    system_clock::time_point now;
};

TEST_F(PassManagerTest, ExperienceRaisesLevelsAndIsSavedAtOnce) {
    PassManager* pass = Start();
    ASSERT_NE(pass->currentConfig(), nullptr);
    EXPECT_EQ(pass->CurrentPassID, 1);
    EXPECT_EQ(engine::EncryptedPrefs::GetInt(ConstSaveKey::CURRENT_PASS_KEY), 1);
    // 250 experience at 100 a level gives two levels and leaves 50; the return value is the number
    // of levels gained.
    EXPECT_EQ(pass->AddExp(250, "关卡"), 2);
    EXPECT_TRUE(pass->isPassUpLevel);
    // Adding nothing gains no level and returns -1, not 0.
    EXPECT_EQ(pass->AddExp(0, ""), -1);
    EXPECT_EQ(pass->currentPassSave->lastEXP, 50);

    pass = Start();  // quitting right after the finish
    EXPECT_EQ(pass->currentPassSave->UnlockLevel, 2);
    EXPECT_EQ(pass->currentPassSave->currentEXP, 50);
    // 50 + 300 = 350 pays for level 3 and leaves 250, which would cover two more levels if the
    // season had them.
    EXPECT_EQ(pass->AddExp(300, "关卡"), 1);  // the last level; the rest stays as experience
    EXPECT_EQ(pass->currentPassSave->UnlockLevel, 3);
    EXPECT_EQ(pass->currentPassSave->currentEXP, 250);
}

TEST_F(PassManagerTest, ASeasonEndsOneSecondAfterThirtyDays) {
    PassManager* pass = Start();
    pass->AddExp(100, "关卡");
    // Exactly 30 days still belongs to the season; the change needs one second more.
    now += hours(24 * 30);
    pass = Start();
    EXPECT_EQ(pass->CurrentPassID, 1);
    EXPECT_FALSE(pass->isPassCycle);

    now += 1s;
    pass = Start();
    EXPECT_TRUE(pass->isPassCycle);
    EXPECT_EQ(pass->CurrentPassID, 2);
    EXPECT_EQ(pass->currentPassSave->UnlockLevel, 0);
    EXPECT_EQ(pass->unclaimedPassGiftDic.size(), 1u);  // level 1's free reward
    EXPECT_EQ(TreasureManager::Instance()->treasureSave().PassLevelIndex, 1);
    // The change was stored: one more start at the same time stays in season 2.
    EXPECT_EQ(Start()->CurrentPassID, 2);
}

TEST_F(PassManagerTest, TheNextSeasonIsTheFirstNotBought) {
    struct Case {
        std::vector<int> bought;
        int next;
    };
    // With 2 bought, season 1 is followed by 3. With 2 and 3 bought the search comes round to 1,
    // which starts over. With all three bought 1 is simply kept.
    for (const Case& c : {Case{{2}, 3}, Case{{2, 3}, 1}, Case{{1, 2, 3}, 1}}) {
        // Clears the season and purchases of the previous case, so that each case begins in season
        // 1 with nothing bought.
        engine::EncryptedPrefs::DeleteAll();
        now = sys_days(2030y / 5 / 6) + 8h;
        Start();
        Bought(c.bought);
        now += hours(24 * 31);
        PassManager* pass = Start();
        EXPECT_EQ(pass->CurrentPassID, c.next) << c.bought.size();
        // A season restarted or started anew begins now; one kept because all are bought does not.
        EXPECT_EQ(pass->currentPassSave->unlockTime() == engine::DateTime::UtcNow(), c.bought.size() < 3);
    }
}

TEST_F(PassManagerTest, ThePremiumTrackIsBoughtOnce) {
    PassManager* pass = Start();
    pass->BuyPass();
    EXPECT_TRUE(pass->isCurrentPassPay());
    EXPECT_THROW(pass->BuyPass(), std::logic_error);
    EXPECT_TRUE(Start()->currentPassSave->isPay);
}

TEST_F(PassManagerTest, DamagedSeasonRecordIsKeptAside) {
    Start()->AddExp(100, "关卡");
    // The JSON breaks off inside an array. Level 0 below, after the 100 experience had earned
    // level 1, shows that the season starts afresh.
    engine::EncryptedPrefs::SetString("SINGLE_PASS_1_SAVE_KEY", "{\"UnlockLevel\":[");
    PassManager* pass = Start();
    EXPECT_EQ(pass->currentPassSave->UnlockLevel, 0);
    EXPECT_TRUE(engine::EncryptedPrefs::HasKey("SINGLE_PASS_1_SAVE_KEY.unreadable-1"));
}

}  // namespace
