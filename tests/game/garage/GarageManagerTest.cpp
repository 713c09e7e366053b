/*
 * Plays the garage through whole runs of the game: load, select, upgrade, save, drop the managers
 * and load again. The tests compare three views of a record: currentSelectData in memory, the
 * encrypted save read by Saved, and the top speed of a vehicle built from the record. Start calls
 * Init before AfterInitWait, since a selection needs loaded records. Scores come from the game's
 * own upgrade table, so most expectations are worked out from its rows and not written as fixed
 * numbers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/storage/Prefs.h"
#include "game/frame/records/ConstSaveKey.h"
#include "game/frame/tables/SO_AllWheels.h"
#include "game/frame/utilities/TotalExtend.h"
#include "game/garage/GarageManager.h"
#include "game/vehicle/BikeControl.h"
#include "game/vehicle/CarForSelect.h"
#include "support/IsolatedTest.h"
#include "support/RaceScene.h"

namespace {

using Records = std::vector<CarDataStorage>;

class GarageManagerTest : public IsolatedTest {
protected:
    void SetUp() override {
        IsolatedTest::SetUp();
        RaceScene::DefineGameLayers();
    }
    // A start of the game: the garage loads, then selects.
    static GarageManager* Start() {
        GarageManager* garage = GarageManager::Instance();
        garage->Init();
        garage->AfterInitWait();
        return garage;
    }
    // Quitting and starting again.
    static GarageManager* Restart() {
        AbsManager::DropAll();
        return Start();
    }
    // Reads the save straight from storage, past the garage's own list, so it shows what a restart
    // would load. A missing key gives an empty list.
    static Records Saved() {
        return TotalExtend::GetEncryptedJson<Records>(ConstSaveKey::CAR_UPGRADE_CUSTOMIZE_SAVE_KEY, {});
    }
    // The top speed the race gives the selected vehicle.
    static float RaceTopSpeed(const CarDataStorage& record) {
        // Building a vehicle through InitByConfig and reading its maxSpeed shows the effect of the
        // record on the race, not just the value of its fields.
        engine::GameObject* car = RaceScene::Vehicle("car_" + std::to_string(record.CarId), {});
        car->GetComponent<CarForSelect>()->InitByConfig(record, false, false);
        float speed = car->GetComponent<BikeControl>()->maxSpeed;
        engine::Object::Destroy(car);
        return speed;
    }
    // Raises one attribute one level, as the upgrade screen does.
    static void Upgrade(GarageManager* garage, int type, int level) {
        const CarDataStorage& r = garage->currentSelectData;
        const UpgradeInfo* next = GarageManager::GetNextUpgradeInfo(garage->config, r.StarLv, level);
        ASSERT_NE(next, nullptr);
        const UpgradeInfo* now = TotalExtend::FindCurrentUpgradeInfo(garage->config, r.StarLv, level);
        // The order follows the attribute types: 0 control, 1 top speed, 2 acceleration. The score
        // of the present row goes along with the next row so that the gain can be added up: a step
        // from 100 to 104 adds 4.
        int scores[] = {now->ControlScore, now->MaxSpeedScore, now->AccelerationScore};
        garage->SetUpgradeAttribute(type, *next, scores[type]);
    }
};

TEST_F(GarageManagerTest, FreshStartOwnsAndSelectsTheFirstVehicleWhichRaces) {
    GarageManager* garage = Start();
    ASSERT_EQ(garage->carUpgradeAndCustomizeStorageList.size(), 1u);
    const CarDataStorage& r = garage->currentSelectData;
    EXPECT_EQ(r.CarId, 2000001);
    EXPECT_EQ(engine::EncryptedPrefs::GetInt(ConstSaveKey::SELECT_CAR_ID_KEY), 2000001);
    EXPECT_EQ(Saved(), garage->carUpgradeAndCustomizeStorageList);

    const UpgradeInfo& base = garage->FindUpgradeInfoByIDStarsAndLevels(2000001, 1, 0);
    EXPECT_EQ(r.StarLv, 1);
    EXPECT_EQ(r.maxVelocityAttribute, base.MaxSpeedScore);
    EXPECT_EQ(r.accelerateAttribute, base.AccelerationScore);
    EXPECT_EQ(r.operationAttribute, base.ControlScore);
    EXPECT_EQ(r.Paint, 2010001);
    EXPECT_EQ(r.Wheel, 2030001);
    // The capacity of a part slot comes from customizeConfig and not from the upgrade row.
    EXPECT_EQ(r.changeVelocityMax, garage->customizeConfig->MaxSpeedAddSlot);
    EXPECT_EQ(r.maxVelocityAdd + r.maxVelocityLv + r.changeVelocity + r.changeVelocityCount, 0);
    EXPECT_EQ(RaceTopSpeed(r), static_cast<float>(base.MaxSpeedScore));
}

TEST_F(GarageManagerTest, SelectionSurvivesARestartAndFallsBackToTheFirstRecord) {
    GarageManager* garage = Start();
    garage->AddNewCar(2000002);
    garage->AddNewCar(2000002);  // owned already: nothing changes
    ASSERT_EQ(Saved().size(), 2u);
    EXPECT_EQ(garage->currentSelectData.CarId, 2000001);  // a new vehicle is not selected

    // Selecting swaps config along with the record and has to store the id as well, or the restart
    // below would come back with the first vehicle.
    garage->SelectCar(2000002);
    EXPECT_EQ(garage->config.CarID, 2000002);
    EXPECT_EQ(Restart()->currentSelectData.CarId, 2000002);

    engine::EncryptedPrefs::SetInt(ConstSaveKey::SELECT_CAR_ID_KEY, 2000005);  // not owned
    EXPECT_EQ(Restart()->currentSelectData.CarId, 2000001);
}

TEST_F(GarageManagerTest, SelectingTheSelectedVehicleKeepsItsRecord) {
    GarageManager* garage = Start();
    // A copy with the same CarId but another paint. SelectCar keeps the present record when that
    // vehicle is already selected, so values handed in this way are dropped; edit
    // currentSelectData instead.
    CarDataStorage other = garage->currentSelectData;
    other.Paint = 1;
    garage->SelectCar(other);
    EXPECT_NE(garage->currentSelectData.Paint, 1);
}

TEST_F(GarageManagerTest, DressingChangesAreSavedBack) {
    GarageManager* garage = Start();
    garage->currentSelectData.Paint = 2010002;
    // Carries the edited record into the save, from which the restarted garage loads it.
    garage->SaveCurrentCarStorage();
    EXPECT_EQ(Restart()->currentSelectData.Paint, 2010002);
}

TEST_F(GarageManagerTest, AnUpgradeRaisesTheNextRacesTopSpeedByTheTable) {
    GarageManager* garage = Start();
    // Measured before the upgrade, so that the check at the end compares a gain in speed with a
    // gain in score.
    const float before = RaceTopSpeed(garage->currentSelectData);
    const UpgradeInfo& base = garage->config.GetUpgradeInfo(1, 0);
    const UpgradeInfo& next = garage->config.GetUpgradeInfo(1, 1);

    Upgrade(garage, GarageManager::TopSpeed, 0);
    const CarDataStorage& r = garage->currentSelectData;
    EXPECT_EQ(r.maxVelocityLv, 1);
    EXPECT_EQ(r.maxVelocityAdd, next.MaxSpeedScore - base.MaxSpeedScore);
    EXPECT_EQ(r.operationLv, 0);
    EXPECT_EQ(Saved()[0], r);
    EXPECT_EQ(RaceTopSpeed(Restart()->currentSelectData) - before,
              static_cast<float>(next.MaxSpeedScore - base.MaxSpeedScore));
}

TEST_F(GarageManagerTest, UnknownAttributeTypeChangesNothingButSaves) {
    GarageManager* garage = Start();
    CarDataStorage before = garage->currentSelectData;
    // With the old save deleted, a list found afterwards must have been written by the call under
    // test.
    engine::EncryptedPrefs::DeleteKey(ConstSaveKey::CAR_UPGRADE_CUSTOMIZE_SAVE_KEY);
    garage->SetUpgradeAttribute(5, garage->config.GetUpgradeInfo(1, 1), 0);
    EXPECT_EQ(garage->currentSelectData, before);
    EXPECT_EQ(Saved(), Records{before});
}

// Walks the real table of the first vehicle to star 3; the star-up keeps the scores, restarts the levels and
// survives a restart together with a fitted part.
TEST_F(GarageManagerTest, StarUpsAndPartsAreSavedAndSurviveARestart) {
    GarageManager* garage = Start();
    const int top = garage->FindUpgradeHighestInfoByISL(2000001, 1).Level;
    // Asked for star 3, the "lowest" lookup returns the same row as the "highest" lookup for star
    // 1. The addresses are compared, so both must refer to one table entry and not to copies.
    EXPECT_EQ(&garage->FindUpgradeLowestInfoByISL(2000001, 3), &garage->FindUpgradeHighestInfoByISL(2000001, 1));

    // Brings all three attributes to one level below the top; then only control and top speed take
    // the last step. If top were 5, the loop would end at level 4, and acceleration would still be
    // there when the star-up is tried.
    for (int lv = 0; lv < top - 1; ++lv) {
        for (int type : {0, 1, 2}) Upgrade(garage, type, lv);
    }
    Upgrade(garage, 0, top - 1);
    Upgrade(garage, 1, top - 1);
    garage->SetUpgradeStar(garage->config);  // one level short
    EXPECT_EQ(garage->currentSelectData.StarLv, 1);

    Upgrade(garage, 2, top - 1);
    // A copy, because the star-up changes currentSelectData in place and the scores from before
    // are needed for comparison.
    CarDataStorage atTop = garage->currentSelectData;
    garage->SetUpgradeStar(garage->config);
    CarDataStorage r = garage->currentSelectData;
    EXPECT_EQ(r.StarLv, 2);
    EXPECT_EQ(r.operationLv + r.maxVelocityLv + r.accelerateLv, 0);
    EXPECT_EQ(r.maxVelocityAttribute, atTop.maxVelocityAttribute);
    EXPECT_EQ(r.maxVelocityAdd, atTop.maxVelocityAdd);
    // Level 0 of star 2 stands for star 1's top row, so the race keeps the speed reached.
    EXPECT_EQ(RaceTopSpeed(r), static_cast<float>(atTop.maxVelocityAttribute));

    const int capacity = r.changeVelocityMax;
    // One part worth the whole capacity fills the slot, yet the count rises by 1 and not by the
    // amount. The next call has an unknown type and must leave the counts alone.
    garage->SetUpgradeAttributeSlot(GarageManager::TopSpeed, capacity, 2040001);
    garage->SetUpgradeAttributeSlot(7, 3, 2040001);

    CarDataStorage saved = Restart()->currentSelectData;
    EXPECT_EQ(saved.StarLv, 2);
    EXPECT_EQ(saved.changeVelocity, capacity);
    EXPECT_EQ(saved.changeVelocityCount, 1);
    EXPECT_EQ(saved.changeOperationCount + saved.changeAccelerateCount, 0);
}

TEST_F(GarageManagerTest, StarThreeEndsTheClimb) {
    GarageManager* garage = Start();
    const CarUpgradeConfig& table = garage->config;
    // Levels in stars 2 and 3 start at 1 and have no gaps, so the number of rows is also the top
    // level.
    const int n = static_cast<int>(table.GetUpgradeInfos(3).size());
    EXPECT_EQ(GarageManager::GetNextUpgradeInfo(table, 3, n), nullptr);
    const int n2 = static_cast<int>(table.GetUpgradeInfos(2).size());
    // At the top of star 2 this lookup answers with that same top row and does not climb to star
    // 3, unlike TotalExtend::FindNextUpgradeInfo. One level higher it gives null.
    EXPECT_EQ(GarageManager::GetNextUpgradeInfo(table, 2, n2), &table.GetUpgradeInfo(2, n2));
    EXPECT_EQ(GarageManager::GetNextUpgradeInfo(table, 2, n2 + 1), nullptr);
    EXPECT_EQ(garage->GetNextUpgradeAttribute(1, 2000001, 2, 0), table.GetUpgradeInfo(2, 1).MaxSpeedScore);
    // -1 stands for "no next score", both at the top of a star and, below, for an unknown
    // attribute type.
    EXPECT_EQ(garage->GetNextUpgradeAttribute(1, 2000001, 2, n2), -1);
    EXPECT_EQ(garage->GetNextUpgradeAttribute(4, 2000001, 2, 0), -1);

    // Sets the star by hand to skip the climb. The star-up must then leave the record as it is,
    // since no star follows.
    garage->currentSelectData.StarLv = 3;
    CarDataStorage before = garage->currentSelectData;
    garage->SetUpgradeStar(table);
    EXPECT_EQ(garage->currentSelectData, before);

    const UpgradeInfo& first = *GarageManager::GetStarFirstInfo(table, 3);
    // The first row of star 3 is measured against the last row of star 2. If acceleration went
    // from 100 to 104 there, the attribute would become 104 and the added total would grow by 4.
    const UpgradeInfo& previous = table.GetUpgradeInfos(2).back();
    garage->OnFinalStarsUpgradeAttribute(first);
    const CarDataStorage& r = garage->currentSelectData;
    EXPECT_EQ(r.accelerateAttribute, first.AccelerationScore);
    EXPECT_EQ(r.accelerateAdd, before.accelerateAdd + first.AccelerationScore - previous.AccelerationScore);
    EXPECT_EQ(r.operationLv, first.Level);
}

TEST_F(GarageManagerTest, DamagedSaveIsKeptAsideAndTheGarageStartsOver) {
    // The text breaks off before its brackets close and has a string where CarId needs a number.
    // The garage must store it under a second key before it starts over, so that the player's data
    // is not lost.
    engine::EncryptedPrefs::SetString(ConstSaveKey::CAR_UPGRADE_CUSTOMIZE_SAVE_KEY, "[{\"CarId\":\"broken\"");
    GarageManager* garage = Start();
    EXPECT_EQ(garage->currentSelectData.CarId, 2000001);
    EXPECT_TRUE(engine::EncryptedPrefs::HasKey(std::string(ConstSaveKey::CAR_UPGRADE_CUSTOMIZE_SAVE_KEY) +
                                               ".unreadable-1"));
}

TEST_F(GarageManagerTest, LookupsFailOnUnknownRows) {
    GarageManager* garage = Start();
    // The unknown id has to fail before anything is stored, which is why the save still holds one
    // record.
    EXPECT_THROW(garage->AddNewCar(2009999), std::out_of_range);
    EXPECT_EQ(Saved().size(), 1u);
    EXPECT_THROW(garage->FindUpgradeConfigById(1), std::out_of_range);
    EXPECT_THROW(GarageManager::SelectWheelInfoById(1), std::out_of_range);
    EXPECT_EQ(GarageManager::SelectWheelInfoById(2030001).ID, 2030001);
    // An id without a table gives null here, while FindUpgradeConfigById throws, so callers of
    // this method must test the pointer.
    garage->currentSelectData.CarId = 0;
    EXPECT_EQ(garage->GetCurrentCarUpgradeConfig(), nullptr);
}

}  // namespace
