/*
 * Checks which sale pop-up a request takes from the saved queue and what the queue looks like
 * afterwards. A request goes through the entries from the front, passes over offers that can't be
 * sold now, and saves the new order. Ordinary pops must be apart in both time and level, while
 * first sales are exempt. Time comes from a clock that the tests set, and offer states are placed
 * straight into the shop manager.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/storage/Prefs.h"
#include "game/frame/tables/SO_OtherThings.h"
#include "game/frame/utilities/TotalExtend.h"
#include "game/shop/SalePopupWindowManager.h"
#include "game/shop/ShopManager.h"
#include "support/IsolatedTest.h"

using namespace std::chrono;
using Pop = PopUpTypeEnum;

namespace {

class SalePopupWindowManagerTest : public IsolatedTest {
protected:
    void SetUp() override {
        IsolatedTest::SetUp();
        now = sys_days(2030y / 5 / 6) + 10h;
        // The clock reads the member at each call, so a test moves time by changing now.
        engine::DateTime::SetClock([this] { return now; });
        SO_OtherThings::Instance()->popWinTimeGap = 3;
        // With no rows in the table, the only offer records are those a test puts in through
        // Offer.
        engine::Resources::Load<SO_ShopItem>(SO_ShopItem::ResourcePath)->shopItemList.clear();
        ShopManager::Instance()->Init();
    }
    void TearDown() override {
        // The installed clock captures this fixture, so it has to go before the fixture does.
        engine::DateTime::SetClock({});
        IsolatedTest::TearDown();
    }
    static SalePopupWindowManager* Start(std::vector<Pop> queue) {
        // Init loads the queue, so it is stored first. The round-robin test calls this repeatedly
        // without moving the clock, and each new Init must also forget the previous pop's spacing.
        TotalExtend::SetEncryptedJson(SalePopupWindowManager::POP_QUEUE_SAVE_KEY, queue);
        SalePopupWindowManager* sale = SalePopupWindowManager::Instance();
        sale->Init();
        return sale;
    }
    static void Offer(int id, PackageShowStateEnum state) {
        ShopPackageSave save;
        save.id = id;
        save.packageShowState = state;
        save.ShowTime = save.CDTime = engine::DateTime::UtcNow();
        // Replaces the whole list, leaving this offer as the only one with a record.
        ShopManager::Instance()->packageSaveList = {save};
    }
    static bool Popped(SalePopupWindowManager* sale) {
        bool isPop = false;
        sale->RequestPop(isPop);
        return isPop;
    }
    static std::vector<Pop> Saved() {
        return TotalExtend::GetEncryptedJson<std::vector<Pop>>(SalePopupWindowManager::POP_QUEUE_SAVE_KEY, {});
    }

    system_clock::time_point now;
};

// A package entry is taken only while its offer waits or shows; the taken entry and those skipped go round.
TEST_F(SalePopupWindowManagerTest, TheQueuePopsRoundRobin) {
    struct Case {
        PackageShowStateEnum offer;
        std::vector<Pop> after;
    };
    // With Show, PaintPack is taken and goes to the back. Otherwise PaintPack is skipped to the
    // back, NosSale is taken and follows it, and the queue ends in the order it began with.
    for (const Case& c : {Case{PackageShowStateEnum::Show, {Pop::NosSale, Pop::PaintPack}},
                          Case{PackageShowStateEnum::CoolDown, {Pop::PaintPack, Pop::NosSale}},
                          Case{PackageShowStateEnum::Dead, {Pop::PaintPack, Pop::NosSale}}}) {
        SCOPED_TRACE(static_cast<int>(c.offer));
        Offer(5000012, c.offer);
        SalePopupWindowManager* sale = Start({Pop::PaintPack, Pop::NosSale});
        EXPECT_TRUE(Popped(sale));
        EXPECT_EQ(sale->popList, c.after);
        EXPECT_EQ(Saved(), c.after);
    }
}

TEST_F(SalePopupWindowManagerTest, PopsAreSpacedByTimeAndLevelButFirstSalesAreNot) {
    Offer(5000012, PackageShowStateEnum::Show);
    SalePopupWindowManager* sale = Start({Pop::PaintPack, Pop::MotorSkinPack});
    ASSERT_TRUE(Popped(sale));
    // Five minutes exceed the gap of three, so only the unchanged level can refuse this one.
    now += minutes(5);
    EXPECT_FALSE(Popped(sale)) << "same level";
    sale->lastPopLevel = -1;  // a level later
    now -= minutes(3);
    EXPECT_FALSE(Popped(sale)) << "two minutes after the last";
    // A refused request leaves the queue as the last successful pop left it.
    EXPECT_EQ(sale->popList, (std::vector<Pop>{Pop::MotorSkinPack, Pop::PaintPack}));

    sale->AddToTop(Pop::PaintPack);  // queued already
    sale->AddToTop(Pop::ShieldFirstSale);
    sale->AddToTop(Pop::ShieldFirstSale);
    EXPECT_EQ(sale->popList, (std::vector<Pop>{Pop::ShieldFirstSale, Pop::MotorSkinPack, Pop::PaintPack}));
    // Puts both spacing rules back in force, same level and no time passed, so the pop below
    // succeeds only by its exemption.
    sale->lastPopLevel = 0;
    sale->lastPopupTime = engine::DateTime::Now();
    EXPECT_TRUE(Popped(sale)) << "a first sale ignores the spacing";
    // A first sale leaves the queue once taken; it doesn't go round like the others.
    EXPECT_EQ(Saved(), (std::vector<Pop>{Pop::MotorSkinPack, Pop::PaintPack}));

    // Exactly the gap of three minutes, which is already enough.
    now += minutes(3);
    sale->lastPopLevel = -1;
    EXPECT_TRUE(Popped(sale)) << "motor skin offer has no record: skipped, paint taken";
    EXPECT_EQ(Saved(), (std::vector<Pop>{Pop::MotorSkinPack, Pop::PaintPack}));
}

TEST_F(SalePopupWindowManagerTest, ADamagedQueueIsKeptAsideAndStartsEmpty) {
    engine::EncryptedPrefs::SetString(SalePopupWindowManager::POP_QUEUE_SAVE_KEY, "[3,");
    SalePopupWindowManager* sale = SalePopupWindowManager::Instance();
    sale->Init();
    EXPECT_TRUE(sale->popList.empty());
    EXPECT_TRUE(engine::EncryptedPrefs::HasKey(std::string(SalePopupWindowManager::POP_QUEUE_SAVE_KEY) +
                                               ".unreadable-1"));
}

}  // namespace
