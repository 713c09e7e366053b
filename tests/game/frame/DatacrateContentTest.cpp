/*
 * Joins the loaded content tables on their integer identifiers and checks that the references
 * between them resolve. The item table acts as the catalogue: its IDs are gathered into a set, and
 * the vehicle, wheel, paint, lamp, outfit, part, offer, task and pass rows are looked up in it.
 * Before each test the fixture unloads all resources and clears the log, so a test loads its
 * tables anew and sees only its own log entries. Checks use EXPECT so that one run reports many
 * bad rows, and ASSERT where a later line dereferences or indexes the result.
 */
#include <algorithm>
#include <set>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/platform/Settings.h"
#include "game/frame/tables/SO_AllPaint.h"
#include "game/frame/tables/SO_AllWheels.h"
#include "game/frame/tables/SO_CarConfig.h"
#include "game/frame/tables/SO_CarCustomizeConfig.h"
#include "game/frame/tables/SO_CarCustomizePartsConfig.h"
#include "game/frame/tables/SO_Constant.h"
#include "game/frame/tables/SO_DailyTask.h"
#include "game/frame/tables/SO_DownLoadConfig.h"
#include "game/frame/tables/SO_Item.h"
#include "game/frame/tables/SO_ModuleUnlockByLevel.h"
#include "game/frame/tables/SO_NeonLamp.h"
#include "game/frame/tables/SO_OtherThings.h"
#include "game/frame/tables/SO_Pass.h"
#include "game/frame/tables/SO_RoleDress.h"
#include "game/frame/tables/SO_ShopItem.h"
#include "game/frame/tables/SO_TreasureAndPaint.h"
#include "game/frame/tables/TempSO.h"

using engine::Resources;

namespace {

// The shipped tables: they load, and the identifiers they give each other fit together.
class DatacrateContentTest : public ::testing::Test {
protected:
    // Unloading first keeps a table cached or changed by an earlier test from being reused. The
    // log is cleared last, so entries written during the reset and the unloading do not count
    // against a test that wants an empty log.
    void SetUp() override {
        engine::Settings::Reset();
        Resources::UnloadAll();
        engine::Log::SetEcho(false);
        engine::Log::Clear();
    }
    void TearDown() override { Resources::UnloadAll(); }

    // Loads a table by the path its own type declares. EXPECT is used because ASSERT cannot be
    // used in a function that returns a value; a failed load is therefore recorded with its path,
    // and the empty reference is still returned.
    template <class T>
    static engine::Ref<T> Table() {
        auto table = Resources::Load<T>(T::ResourcePath);
        EXPECT_TRUE(table) << T::ResourcePath;
        return table;
    }

    // Builds the catalogue set and checks uniqueness on the way: insert() reports false for an ID
    // already present, so a duplicated item fails in each test that calls this.
    std::set<int> ItemIds() {
        std::set<int> ids;
        for (const Item& item : Table<SO_Item>()->ItemList) EXPECT_TRUE(ids.insert(item.ID).second) << item.ID;
        return ids;
    }
};

TEST_F(DatacrateContentTest, EveryTableLoadsThroughItsAccessor) {
    EXPECT_TRUE(SO_ModuleUnlockByLevel::Instance());
    EXPECT_TRUE(SO_OtherThings::Instance());
    EXPECT_TRUE(SO_Constant::instance());
    EXPECT_TRUE(SO_DownLoadConfig::Instance());
    EXPECT_TRUE(TempSO::instance());
    EXPECT_TRUE(SO_CarConfig::Instance());
    EXPECT_TRUE(SO_AllWheels::Instance());
    EXPECT_TRUE(SO_AllPaint::Instance());
    // Two calls must give the same asset, not two separately loaded copies.
    EXPECT_EQ(SO_AllPaint::Instance(), SO_AllPaint::Instance());
    EXPECT_TRUE(SO_NeonLamp::Instance());
    EXPECT_TRUE(Table<SO_RoleDress>());
    EXPECT_TRUE(SO_CarCustomizeConfig::Instance());
    EXPECT_TRUE(Table<SO_CarCustomizePartsConfig>());
    EXPECT_TRUE(Table<SO_Item>());
    EXPECT_TRUE(Table<SO_ShopItem>());
    EXPECT_TRUE(Table<SO_DailyTask>());
    EXPECT_TRUE(SO_Pass::Instance());
    EXPECT_TRUE(SO_TreasureAndPaint::Instance());
    // A table that loads but logs something on the way also fails here.
    EXPECT_TRUE(engine::Log::Entries().empty());
}

TEST_F(DatacrateContentTest, EveryModuleHasAnUnlockLevel) {
    const auto& dic = SO_ModuleUnlockByLevel::Instance()->UnlockDic();
    // The size and the loop together prove that the keys are exactly 0 to 15. The size alone would
    // accept a stray key in place of a missing one, and the loop alone would accept extra keys.
    EXPECT_EQ(dic.size(), 16u);
    for (int m = 0; m < 16; ++m) EXPECT_TRUE(dic.contains(static_cast<ModuleUnlockByLevelEnum>(m))) << m;
}

TEST_F(DatacrateContentTest, EachVehicleIsDressedWithPartsItAccepts) {
    auto wheels = SO_AllWheels::Instance();
    auto paints = Table<SO_AllPaint>();
    auto lamps = SO_NeonLamp::Instance();
    auto customize = SO_CarCustomizeConfig::Instance();
    std::set<int> items = ItemIds();
    // front() on an empty list is undefined, so the test must stop here if there are no vehicles.
    ASSERT_FALSE(SO_CarConfig::Instance()->CarConfigList.empty());
    EXPECT_EQ(SO_CarConfig::Instance()->CarConfigList.front().CarID, 2000001);  // every player's first vehicle

    for (CarConfig& car : SO_CarConfig::Instance()->CarConfigList) {
        // Adds the vehicle's ID to each failure message below, since most of the checks do not
        // print it.
        SCOPED_TRACE(car.CarID);
        EXPECT_GE(car.CarID, 2000001);
        EXPECT_LE(car.CarID, 2009999);
        EXPECT_TRUE(items.contains(car.CarID));
        auto wheel = std::find_if(wheels->WheelList.begin(), wheels->WheelList.end(),
                                  [&](const WheelConfig& w) { return w.ID == car.DefaultWheelID; });
        // The iterator is dereferenced next, so a missing wheel ends the whole test and later
        // vehicles are not examined in that run.
        ASSERT_NE(wheel, wheels->WheelList.end());
        // The wheel's type must appear in the vehicle's comma list: a default wheel of type 2
        // fails on a vehicle that allows "1,3". A malformed list throws instead of returning
        // false.
        EXPECT_TRUE(car.HasWheelType(wheel->WheelTypeNum));
        auto paint = std::find_if(paints->PaintList.begin(), paints->PaintList.end(),
                                  [&](const PaintConfig& p) { return p.ID == car.DefaultPaintID; });
        ASSERT_NE(paint, paints->PaintList.end());
        // Finding the paint is not enough. A paint that exists but belongs to another vehicle
        // fails here.
        EXPECT_EQ(paint->BelongCar, car.CarID);
        EXPECT_TRUE(std::any_of(lamps->NeonLampList.begin(), lamps->NeonLampList.end(),
                                [&](const NeonLampConfig& l) { return l.ID == car.DefaultWheelMark; }));
        EXPECT_TRUE(std::any_of(customize->CarCustomizeConfigList.begin(), customize->CarCustomizeConfigList.end(),
                                [&](const CarCustomizeConfig& c) { return c.CarID == car.CarID; }));
        // Only the presence of the two paths is checked; nothing is loaded from them.
        EXPECT_FALSE(car.AAPath.empty());
        EXPECT_FALSE(car.HighModuleAAPath.empty());
    }
}

TEST_F(DatacrateContentTest, IdentifiersLieInTheirRangesAndHaveCatalogueRows) {
    std::set<int> items = ItemIds();
    for (const Item& item : Table<SO_Item>()->ItemList) {
        // Items with another icon type are not restricted. The permitted range spans the vehicle,
        // paint and lamp ranges used in these tests and stops just short of the wheels, which
        // start at 2030001.
        if (item.IconType == ItemIconType::SpriteAtlasPath) {
            EXPECT_TRUE(item.ID >= 2000000 && item.ID <= 2029999) << item.ID;
        }
    }
    for (const WheelConfig& w : SO_AllWheels::Instance()->WheelList) {
        EXPECT_TRUE(w.ID >= 2030001 && w.ID <= 2039999 && items.contains(w.ID)) << w.ID;
    }
    for (const PaintConfig& p : Table<SO_AllPaint>()->PaintList) {
        // Both bounds are exclusive, so paints run from 2010001 to 2019999. The value 2020000
        // belongs to the lamp range below, whose bounds are inclusive.
        EXPECT_TRUE(p.ID > 2010000 && p.ID < 2020000 && items.contains(p.ID)) << p.ID;
    }
    for (const NeonLampConfig& l : SO_NeonLamp::Instance()->NeonLampList) {
        EXPECT_TRUE(l.ID >= 2020000 && l.ID <= 2029999 && items.contains(l.ID)) << l.ID;
        EXPECT_TRUE(l.AAReference.RuntimeKeyIsValid()) << l.ID;
    }
    for (const RoleDressInfo& o : Table<SO_RoleDress>()->roleDressList) {
        EXPECT_TRUE(o.ID > 3010000 && items.contains(o.ID)) << o.ID;
        EXPECT_TRUE(o.Reference.RuntimeKeyIsValid()) << o.ID;
    }
    EXPECT_TRUE(std::any_of(Table<SO_RoleDress>()->roleDressList.begin(), Table<SO_RoleDress>()->roleDressList.end(),
                            [](const RoleDressInfo& o) { return o.ID == 3010001; }));  // outfit 0 falls back to it
    // Each part group is ten IDs wide and both ends are excluded. For a CustomizePart value of 1,
    // low is 2040010, so 2040011 to 2040019 pass and 2040020 fails. A part filed under the wrong
    // group fails even when its item exists.
    for (const CarCustomizePartsConfig& part : Table<SO_CarCustomizePartsConfig>()->CustomizePartsList) {
        // Engine, gearbox and wheel parts fall in the three searched groups.
        int low = 2040000 + 10 * static_cast<int>(part.CustomizePart);
        EXPECT_TRUE(part.ID > low && part.ID < low + 10 && items.contains(part.ID)) << part.ID;
    }
}

TEST_F(DatacrateContentTest, EveryRewardAndPackageGrantsCatalogueItems) {
    std::set<int> items = ItemIds();
    std::set<int> offers;
    for (const ShopItem& offer : Table<SO_ShopItem>()->shopItemList) {
        SCOPED_TRACE(offer.ID);
        EXPECT_GE(offer.ID, 5000004);
        // Offer IDs must be unique, and the set filled here is what the fixed IDs are looked up in
        // after the loop.
        EXPECT_TRUE(offers.insert(offer.ID).second);
        EXPECT_FALSE(offer.ContentList.empty());
        for (const IdAndCount& grant : offer.ContentList) EXPECT_TRUE(items.contains(grant.ID)) << grant.ID;
    }
    // These offers must exist whatever else the shop sells. The list has gaps: 5000006 and 5000009
    // are not demanded.
    for (int fixed : {5000004, 5000005, 5000007, 5000008, 5000010, 5000011, 5000012, 5000013, 5000014, 5000015}) {
        EXPECT_TRUE(offers.contains(fixed)) << fixed;
    }
    auto nosShield = std::find_if(Table<SO_ShopItem>()->shopItemList.begin(), Table<SO_ShopItem>()->shopItemList.end(),
                                  [](const ShopItem& s) { return s.ID == 5000013; });
    // The size is asserted before indexing. The order of the two grants matters too, as swapping
    // them would fail the next checks.
    ASSERT_EQ(nosShield->ContentList.size(), 2u);
    EXPECT_EQ(nosShield->ContentList[0].ID, 1000002);
    EXPECT_EQ(nosShield->ContentList[1].ID, 1000003);
    EXPECT_EQ(nosShield->ShopModule, ShopModuleEnum::Package);

    auto tasks = Table<SO_DailyTask>();
    std::set<int> taskIds;
    for (const TaskInfo& task : tasks->TaskList) {
        EXPECT_TRUE(taskIds.insert(task.ID).second);
        EXPECT_TRUE(items.contains(task.RewardID));
    }
    // Counts distinct task IDs, so repeated rows cannot make up the number.
    EXPECT_GE(taskIds.size(), 3u);
    // These entries refer to tasks, not items, and so are looked up in taskIds.
    for (int id : tasks->FirstRoundTask) EXPECT_TRUE(taskIds.contains(id)) << id;
    for (const TaskTreasureInfo& row : tasks->ProcessTreasureList) EXPECT_TRUE(items.contains(row.RewardID));
    for (const CumulativeTreasureInfo& row : tasks->CumulativeTreasureList) EXPECT_TRUE(items.contains(row.RewardID));
    EXPECT_GE(tasks->CumulativeTreasureList.size(), 9u);  // a deal shows nine cards

    for (const PassConfig& season : SO_Pass::Instance()->passList) {
        SCOPED_TRACE(season.UniqueID);
        EXPECT_GE(season.UniqueID, 1);
        // A season of another length ends the test at once, and the treasure rows further down are
        // then not checked.
        ASSERT_EQ(season.passLevelList.size(), 30u);
        for (std::size_t i = 0; i < season.passLevelList.size(); ++i) {
            const SinglePassLevel& level = season.passLevelList[i];
            // Levels count from 1 in list order: index 0 holds level 1 and index 29 holds level
            // 30.
            EXPECT_EQ(level.Level, static_cast<int>(i) + 1);
            EXPECT_TRUE(items.contains(level.PayRewardID) && items.contains(level.FreeRewardID));
            EXPECT_GT(level.ExpRequest, 0);
        }
    }
    auto treasure = SO_TreasureAndPaint::Instance();
    for (const TreasureData& row : treasure->TreasureRewardList) EXPECT_TRUE(items.contains(row.ItemID));
    // Paint rewards are checked against the paint range only, not against the catalogue.
    for (const TreasureData& row : treasure->PaintRewardList) EXPECT_TRUE(row.ItemID > 2010000 && row.ItemID < 2020000);
}

}  // namespace
