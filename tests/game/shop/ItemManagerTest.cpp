/*
 * Runs the inventory against real stored records. Each test starts the item and garage managers,
 * grants or spends something, then compares the live values with what lies in the preferences. A
 * restart is played by dropping the managers and starting them again, so whatever is still there
 * must have come from storage. The garage takes part because a vehicle grant also creates a garage
 * record and brings the vehicle's default parts.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/storage/Prefs.h"
#include "game/frame/events/EventCenter.h"
#include "game/frame/events/EventCode.h"
#include "game/frame/records/ConstSaveKey.h"
#include "game/frame/utilities/TotalExtend.h"
#include "game/garage/GarageManager.h"
#include "game/shop/ItemManager.h"
#include "support/IsolatedTest.h"

namespace {

// The two Saved helpers read the preferences directly instead of asking the manager, so a test can
// tell a change that was written from one that only sits in memory.
class ItemManagerTest : public IsolatedTest {
protected:
    // The inventory's and the garage's part of a start of the game, in the start-up's order.
    static ItemManager* Start() {
        ItemManager* items = ItemManager::Instance();
        // Both Init calls come before either after-step, so each after-step finds the other
        // manager initialised.
        items->Init();
        GarageManager::Instance()->Init();
        items->AfterInitWait();
        GarageManager::Instance()->AfterInitWait();
        return items;
    }
    static ItemManager* Restart() {
        // The stored records stay; only the managers go. Callers take the returned pointer in
        // place of the one they held.
        AbsManager::DropAll();
        return Start();
    }
    static std::vector<int> SavedOwned() {
        return TotalExtend::GetEncryptedJson<std::vector<int>>(ConstSaveKey::OWN_ITEM_SAVE_KEY, {});
    }
    static std::string SavedCurrency() {
        return engine::EncryptedPrefs::GetString(ConstSaveKey::CURRENCY_SAVE_KEY);
    }
    static std::string Backup(std::string_view key) { return std::string(key) + ".unreadable-1"; }
};

TEST_F(ItemManagerTest, AFreshSaveStartsEmptyWithTheFirstVehicleAndItsDefaults) {
    ItemManager* items = Start();
    EXPECT_EQ(items->Gold, 0);
    EXPECT_EQ(items->NOS, 0);
    EXPECT_EQ(items->Shield, 0);
    // The default tyre mark first, then the vehicle's wheel and paint (its mark is the default), then the vehicle.
    const std::vector<int> owned{2020000, 2030001, 2010001, 2000001};
    // The comparison includes the order: the set lists its ids as they were granted, and the saved
    // list has the same sequence.
    EXPECT_EQ(items->OwnItemHashSet().ids(), owned);
    EXPECT_EQ(SavedOwned(), owned);
    ASSERT_EQ(GarageManager::Instance()->carUpgradeAndCustomizeStorageList.size(), 1u);
    EXPECT_EQ(GarageManager::Instance()->currentSelectData.CarId, 2000001);

    // The grant runs once per save.
    items = Restart();
    // A repeated grant would show as a second garage record below, even if the set dropped the
    // duplicate ids.
    EXPECT_EQ(items->OwnItemHashSet().ids(), owned);
    EXPECT_EQ(GarageManager::Instance()->carUpgradeAndCustomizeStorageList.size(), 1u);
}

TEST_F(ItemManagerTest, BalancesAreOnDiskAfterEveryChangeAndSurviveARestart) {
    ItemManager* items = Start();
    // The three currency ids map to the fields of one record, in the order gold, NOS, shield.
    items->AddItem(1000001, 150, true, "结算");
    items->AddItem(1000002, 3, true, "结算");
    // The third argument governs the events, not the save: the shield given with false is still in
    // the record checked next.
    items->AddItem(1000003, 1, false, "");
    EXPECT_EQ(SavedCurrency(), "150,3,1");
    items->AddNOS(-1, true, "局内");
    items->AddGold(-200, true, "升级");  // never refused: the caller checks first
    // 150 - 200 = -50 gold, 3 - 1 = 2 NOS, and the shield stays at 1.
    EXPECT_EQ(SavedCurrency(), "-50,2,1");

    items = Restart();
    EXPECT_EQ(items->Gold, -50);
    EXPECT_EQ(items->NOS, 2);
    EXPECT_EQ(items->Shield, 1);
}

TEST_F(ItemManagerTest, CurrencyEventsFollowTheSendFlagAndSeeTheSavedBalance) {
    ItemManager* items = Start();
    std::vector<std::string> seen;
    // The handler reads the stored record at the moment it is called, so the "saved" part of each
    // entry shows that the write came before the event.
    auto log = [&](const char* name) {
        return EventHandler(name, [&seen, name](const std::any&, const KTEventArgs& args) {
            std::string entry = name;
            if (const int* n = args.TryGet<int>()) entry += " " + std::to_string(*n);
            entry += " saved " + SavedCurrency();
            seen.push_back(entry);
        });
    };
    EventCenter::AddListener(EventCode::Item_GoldChange, log("gold"));
    EventCenter::AddListener(EventCode::Item_NosChange, log("nos"));
    EventCenter::AddListener(EventCode::Item_CurrencyChange, log("currency"));
    EventCenter::AddListener(EventCode::Item_MaterialChange, log("parts"));

    // A change of zero is announced and saved like any other. The general currency event follows
    // the specific one and carries no number.
    items->AddGold(0, true, "");
    items->AddNOS(2, true, "");
    // Silent, so it leaves no entry of its own; its 5 turns up in the balance that the parts entry
    // reads.
    items->AddGold(5, false, "");
    items->AddItem(2040002, 3, false, "");  // parts always announce
    EXPECT_EQ(seen, (std::vector<std::string>{"gold 0 saved 0,0,0", "currency saved 0,0,0", "nos 2 saved 0,2,0",
                                              "currency saved 0,2,0", "parts 3 saved 5,2,0"}));
}

TEST_F(ItemManagerTest, GrantsAreRoutedByIdentifier) {
    ItemManager* items = Start();
    struct Case {
        int id;
        bool owned;
    };
    for (const Case& c : std::vector<Case>{{1000000, false},   // below the items: nothing
                                           {-1, false},        // the no-adverts marker
                                           {1000004, true},    // another owned item
                                           {2000000, true},    // not a vehicle
                                           {2030000, true},    // no kind
                                           {2040000, true},    // below the parts
                                           {2040030, true},    // above the parts
                                           {5000004, true}}) { // an offer id is just another number here
        // The amount of 7 has no bearing on owned items: they are held or not held, and the count
        // stays at -1, which means that no count exists.
        items->AddItem(c.id, 7, false, "");
        EXPECT_EQ(items->OwnItemHashSet().contains(c.id), c.owned) << c.id;
        EXPECT_EQ(items->GetPopCountById(c.id), -1) << c.id;
    }
    // Parts add up, 2 + 3 = 5, and go to a record of their own as id and count, outside the owned
    // set.
    items->AddItem(2040001, 2, false, "");
    items->AddItem(2040001, 3, false, "");
    items->AddItem(2040029, 1, false, "");
    EXPECT_FALSE(items->OwnItemHashSet().contains(2040001));
    EXPECT_EQ(items->GetPopCountById(2040001), 5);
    EXPECT_EQ((TotalExtend::GetEncryptedJson<std::map<int, int>>(
                  ConstSaveKey::CAR_UPGRADE_PARTS_MATERIAL_SAVE_KEY, {})),
              (std::map<int, int>{{2040001, 5}, {2040029, 1}}));
    // Ids next to the currency range, such as 1000000 and 1000004, have not leaked into the gold.
    EXPECT_EQ(items->Gold, 0);

    // A second vehicle brings its defaults and a garage record; an unknown one fails before granting anything.
    items->AddItem(2000003, 1, false, "");
    EXPECT_TRUE(items->OwnItemHashSet().contains(2030003));
    EXPECT_TRUE(items->OwnItemHashSet().contains(2010003));
    EXPECT_EQ(GarageManager::Instance()->carUpgradeAndCustomizeStorageList.size(), 2u);
    // Taken before the call that throws, so that a default part granted ahead of the failure would
    // change the size.
    const std::size_t before = items->OwnItemHashSet().size();
    EXPECT_THROW(items->AddItem(2009999, 1, false, ""), std::runtime_error);
    EXPECT_EQ(items->OwnItemHashSet().size(), before);
}

TEST_F(ItemManagerTest, PartsAreUsedDownToZeroAndGroupsSkipTheirBoundaries) {
    ItemManager* items = Start();
    items->AddItem(2040010, 4, false, "");  // counted, in no group
    items->AddItem(2040020, 4, false, "");
    // Starts at 0 so that the -1 below proves the finder wrote it when it found nothing.
    int count = 0;
    EXPECT_EQ(items->FindCarCustomizePartsConfigEngine(count), nullptr);
    EXPECT_EQ(count, -1);
    EXPECT_EQ(items->FindCarCustomizePartsConfigAccelerate(count), nullptr);
    EXPECT_EQ(items->FindCarCustomizePartsConfigWheel(count), nullptr);

    items->AddItem(2040002, 1, false, "");
    items->AddItem(2040003, 2, false, "");
    const CarCustomizePartsConfig* best = items->FindCarCustomizePartsConfigEngine(count);
    ASSERT_NE(best, nullptr);
    EXPECT_EQ(best->ID, 2040003);
    EXPECT_EQ(count, 2);

    // Two are held and three are used: 2, 1, 0, and then still 0. The count doesn't go negative.
    items->CostPop(2040003);
    items->CostPop(2040003);
    items->CostPop(2040003);
    items->CostPop(2040007);  // never counted: nothing
    // Zero and -1 differ: zero is a part that was held and used up, -1 one that has no entry.
    EXPECT_EQ(items->GetPopCountById(2040003), 0);
    EXPECT_EQ(items->GetPopCountById(2040007), -1);
    // The used-up 2040003 keeps its entry but is passed over, which leaves 2040002.
    EXPECT_EQ(items->FindCarCustomizePartsConfigEngine(count)->ID, 2040002);
}

TEST_F(ItemManagerTest, TyreMarksListTheDefaultFirstAndTheFittedOneSecond) {
    ItemManager* items = Start();
    items->AddItem(2020002, 1, false, "");
    items->AddItem(2020001, 1, false, "");
    auto ids = [&] {
        std::vector<int> out;
        for (const NeonLampConfig& row : items->FindAllOwnNeonLamp()) out.push_back(row.ID);
        return out;
    };
    // Both choices are tried because one alone proves little: 2020002 first is also the order of
    // the grants, and 2020001 first is also the order of the numbers.
    GarageManager::Instance()->currentSelectData.SkidMark = 2020002;
    EXPECT_EQ(ids(), (std::vector<int>{2020000, 2020002, 2020001}));
    GarageManager::Instance()->currentSelectData.SkidMark = 2020001;
    EXPECT_EQ(ids(), (std::vector<int>{2020000, 2020001, 2020002}));
}

// A record that cannot be read gives the defaults, and the stored text is kept aside before anything can write
// over it: the first-vehicle grant writes the owned set and the currencies right after the read.
TEST_F(ItemManagerTest, DamagedRecordsAreKeptAsideBeforeTheDefaultsAreSaved) {
    struct Case {
        std::string_view key;
        std::string stored;
    };
    // Four kinds of damage: a field that isn't a number, too few fields, JSON that breaks off, and
    // JSON of the right shape with text in place of a count.
    for (const Case& c : std::vector<Case>{{ConstSaveKey::CURRENCY_SAVE_KEY, "12,x,3"},
                                           {ConstSaveKey::CURRENCY_SAVE_KEY, "12,3"},
                                           {ConstSaveKey::OWN_ITEM_SAVE_KEY, "[2020000,"},
                                           {ConstSaveKey::CAR_UPGRADE_PARTS_MATERIAL_SAVE_KEY, "{\"2040001\":\"a\"}"}}) {
        engine::EncryptedPrefs::DeleteAll();
        // Written before the managers are dropped and started, so the new ones meet the damaged
        // text on their first read.
        engine::EncryptedPrefs::SetString(c.key, c.stored);
        AbsManager::DropAll();
        ItemManager* items = Start();
        // Asks for the part counts ahead of the grant below, so that this record too has been read
        // before it is written.
        items->carCustomizeMaterialsDic();
        items->AddGold(10, false, "");
        items->AddItem(2040001, 1, false, "");
        EXPECT_EQ(engine::EncryptedPrefs::GetString(Backup(c.key)), c.stored) << c.key << " " << c.stored;
        // Exactly 10: nothing is salvaged from a damaged record. Had the 12 of "12,x,3" been kept,
        // this would be 22.
        EXPECT_EQ(items->Gold, 10) << c.stored;
        EXPECT_EQ(items->GetPopCountById(2040001), 1) << c.stored;
        EXPECT_TRUE(items->OwnItemHashSet().contains(2000001)) << c.stored;
    }
}

TEST_F(ItemManagerTest, ALongerCurrencyRecordKeepsItsFirstThreeFields) {
    // Extra fields are tolerated and count as no damage, so no copy is set aside; two fields, as
    // in the test before, are too few.
    engine::EncryptedPrefs::SetString(ConstSaveKey::CURRENCY_SAVE_KEY, "7,8,9,10");
    ItemManager* items = Start();
    EXPECT_EQ(items->Gold, 7);
    EXPECT_EQ(items->Shield, 9);
    EXPECT_FALSE(engine::EncryptedPrefs::HasKey(Backup(ConstSaveKey::CURRENCY_SAVE_KEY)));
}

TEST_F(ItemManagerTest, TheRatedFlagIsAPlainIntegerThatSurvivesARestart) {
    EXPECT_FALSE(Start()->beenRate());
    ItemManager::Instance()->SetBeenFirstRate();
    // Read through PlayerPrefs, not EncryptedPrefs like the other records here, so the flag must
    // stay in the plain store.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(ConstSaveKey::BEEN_RATE_KEY), 1);
    EXPECT_TRUE(Restart()->beenRate());
}

}  // namespace
