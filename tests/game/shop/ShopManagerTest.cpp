/*
 * Follows one package offer through its states: waiting, shown, cooling down, shown again, and
 * dead once bought. The state is worked out from stored start times and the current clock, so it
 * has to come out right however late the refresh runs and across restarts. The tests set the clock
 * by hand and change the offer's single table row to choose how it returns after a cool-down.
 * Damaged records and store prices are covered at the end.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/storage/Prefs.h"
#include "game/frame/events/EventCenter.h"
#include "game/frame/events/EventCode.h"
#include "game/sdk/facade/ProductInfo.h"
#include "game/shop/SalePopupWindowManager.h"
#include "game/shop/ShopManager.h"
#include "support/IsolatedTest.h"

using namespace std::chrono;
using engine::DateTime;
using State = PackageShowStateEnum;

namespace {

// The only row in the table, which is why Row() can take index 0.
constexpr int Offer = 5000020;

// One package offer: 60 s shown, 120 s cooling down.
class ShopManagerTest : public IsolatedTest {
protected:
    void SetUp() override {
        IsolatedTest::SetUp();
        // Set before the clock is installed, so the clock has a valid time from its first reading.
        At(10h);
        engine::DateTime::SetClock([this] { return now; });
        auto table = engine::Resources::Load<SO_ShopItem>(SO_ShopItem::ResourcePath);
        ShopItem row;
        row.ID = Offer;
        row.PackageName = "pack_test";
        row.IsShowInShop = true;
        row.ShopModule = ShopModuleEnum::Package;
        // Lets CheckUnlockPackage take the offer up; how it comes back after a cool-down is set
        // separately by SecShow.
        row.FirstShow = PackShowTimeEnum::UnlockLevel;
        row.StayTime = 60;
        row.CoolDownTime = 120;
        table->shopItemList = {row};
    }
    void TearDown() override {
        engine::DateTime::SetClock({});
        IsolatedTest::TearDown();
    }
    void At(system_clock::duration sinceMidnight) { now = sys_days(2030y / 5 / 6) + sinceMidnight; }
    static DateTime Time(system_clock::duration sinceMidnight) {
        return DateTime::FromSystemTime(sys_days(2030y / 5 / 6) + sinceMidnight);
    }
    static ShopManager* Start() {
        // Dropping the managers makes the new shop load its offers from storage, as a restart of
        // the game would.
        AbsManager::DropAll();
        ShopManager* shop = ShopManager::Instance();
        shop->Init();
        return shop;
    }
    // A reference into the live table: a test that writes to it changes the rules the running shop
    // follows.
    static ShopItem& Row() { return ShopManager::Instance()->soShopItem->shopItemList[0]; }

    system_clock::time_point now;
};

// The offer's windows, refreshed at a later (or earlier) network time.
TEST_F(ShopManagerTest, RefreshMovesAnOfferThroughItsWindows) {
    struct Case {
        const char* name;
        State from;
        system_clock::duration start;  // ShowTime or CDTime, by the state
        PackShowTimeEnum secShow;
        system_clock::duration refresh;
        State to;
        system_clock::duration showTime, cdTime;
        bool firstShow;
    };
    // Marks a cool-down that was never set. The check below turns it into DateTime::MinValue().
    const auto none = system_clock::duration::min();
    const PackShowTimeEnum signIn = PackShowTimeEnum::SignIn, trigger = PackShowTimeEnum::GoldNotEnough;
    // One round lasts 60 + 120 = 180 s. Shown at 10:00, the offer cools down from 10:01 and is due
    // again at 10:03. For the later cool-down, rounds begin at 10:03 and 10:06, the second window
    // ends at 10:07, and 10:08:30 falls in the cool-down after it. New times are the window's own
    // edges, not the moment of the refresh. SignIn shows the offer again by itself, while
    // GoldNotEnough leaves it waiting. A clock set back changes nothing.
    const Case cases[] = {
        {"still in its window", State::Show, 10h, trigger, 10h + 59s + 500ms, State::Show, 10h, none, false},
        {"window over", State::Show, 10h, trigger, 10h + 1min + 30s, State::CoolDown, 10h, 10h + 1min, false},
        {"next window, shown again", State::Show, 10h, signIn, 10h + 3min + 30s, State::Show, 10h + 3min, none, true},
        {"next window, waits", State::Show, 10h, trigger, 10h + 3min + 30s, State::WaitForShow, 10h, none, false},
        {"later cool-down", State::CoolDown, 10h + 1min, trigger, 10h + 8min + 30s, State::CoolDown, 10h,
         10h + 7min, false},
        {"cool-down over", State::CoolDown, 10h + 1min, signIn, 10h + 3min + 30s, State::Show, 10h + 3min,
         10h + 1min, true},
        {"clock back in a window", State::Show, 10h, signIn, 9h, State::Show, 10h, none, false},
        {"clock back in a cool-down", State::CoolDown, 10h + 1min, signIn, 8h, State::CoolDown, 10h, 10h + 1min,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start();
        Row().SecShow = c.secShow;
        ShopPackageSave save;
        save.id = Offer;
        save.packageShowState = c.from;
        save.ShowTime = c.from == State::Show ? Time(c.start) : Time(10h);
        // Left unset for a shown offer, so the check can tell whether the refresh wrote it.
        if (c.from == State::CoolDown) save.CDTime = Time(c.start);
        ShopManager::Instance()->packageSaveList = {save};
        At(c.refresh);
        ShopManager::Instance()->RefreshPackageSaveListState();

        const ShopPackageSave& after = ShopManager::Instance()->packageSaveList[0];
        EXPECT_EQ(after.packageShowState, c.to);
        EXPECT_EQ(after.ShowTime, Time(c.showTime));
        EXPECT_EQ(after.CDTime, c.cdTime == none ? DateTime::MinValue() : Time(c.cdTime));
        EXPECT_EQ(after.isFirstShow, c.firstShow);
    }
}

TEST_F(ShopManagerTest, AnOfferShowsCoolsDownAndDiesAcrossRestarts) {
    ShopManager* shop = Start();
    int changes = 0;
    EventCenter::AddListener(EventCode::Shop_PackageStateChange,
                             EventHandler(&changes, [&](const std::any&, const KTEventArgs&) { ++changes; }));
    shop->CheckUnlockPackage();
    ASSERT_NE(shop->FindSave(Offer), nullptr);
    EXPECT_EQ(shop->FindSave(Offer)->packageShowState, State::WaitForShow);
    At(10h + 5min);
    // The window opens here, five minutes after the unlock: waiting time doesn't use up the 60 s.
    shop->PackageOnShow(Offer);
    EXPECT_EQ(shop->FindSave(Offer)->ShowTime, Time(10h + 5min));

    At(10h + 7min);  // past its 60 s window
    shop = Start();
    EXPECT_EQ(shop->FindSave(Offer)->packageShowState, State::CoolDown);
    // 10:05 plus 60 s. The cool-down counts from the end of the window, although the shop only
    // came back at 10:07.
    EXPECT_EQ(shop->FindSave(Offer)->CDTime, Time(10h + 6min));
    EventCenter::SendEvent(this, EventCode::Pay_Success, std::string("pack_test"));
    EXPECT_EQ(shop->FindSave(Offer)->packageShowState, State::CoolDown) << "not on sale while cooling down";

    Row().SecShow = PackShowTimeEnum::SignIn;
    // The cool-down ran from 10:06 to 10:08, so 10:08:30 lies in the window that ends at 10:09.
    At(10h + 8min + 30s);  // its next show window
    shop->RefreshPackageSaveListState();
    ASSERT_EQ(shop->FindSave(Offer)->packageShowState, State::Show);
    EventCenter::SendEvent(this, EventCode::Pay_Success, std::string("pack_test"));
    EXPECT_EQ(shop->FindSave(Offer)->packageShowState, State::Dead);
    EXPECT_GE(changes, 2);

    At(20h);
    shop = Start();
    shop->CheckUnlockPackage();
    // The dead record stays in the list and keeps the unlock check from offering the bought
    // package again.
    ASSERT_EQ(shop->packageSaveList.size(), 1u);
    EXPECT_EQ(shop->FindSave(Offer)->packageShowState, State::Dead);
}

TEST_F(ShopManagerTest, ADamagedRecordIsKeptAsideAndOffersStartOver) {
    // Valid JSON, but with text where the id must be a number, so the damage only shows when the
    // fields are read.
    engine::EncryptedPrefs::SetString(ShopManager::SHOP_PACKAGE_SAVE_KEY, R"([{"id":"x"}])");
    ShopManager* shop = Start();
    EXPECT_TRUE(shop->packageSaveList.empty());
    EXPECT_TRUE(engine::EncryptedPrefs::HasKey(std::string(ShopManager::SHOP_PACKAGE_SAVE_KEY) + ".unreadable-1"));
    shop->CheckUnlockPackage();
    EXPECT_EQ(shop->FindSave(Offer)->packageShowState, State::WaitForShow);
}

TEST_F(ShopManagerTest, StorePricesKeepTheirCurrencyAndTheDiscountGivesTheOriginal) {
    ShopManager* shop = Start();
    // Half off, so the original is the price divided by what remains: 4.99 / 0.5 = 9.98. The
    // currency sign is split from the number and written back with a space.
    Row().Discount = "-50";
    ProductInfo product;
    product.id = "pack_test";
    product.price = "US$4.99";
    shop->FillPrices(true, {product});
    EXPECT_EQ(shop->currentPriceDic.at("pack_test"), "US$ 4.99");
    EXPECT_EQ(shop->oriPriceDic.at("pack_test"), "US$ 9.98");
}

}  // namespace
