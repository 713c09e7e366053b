/*
 * Checks what a vehicle's MonoCarCollider does on entering a finish, boss line or fall volume,
 * told apart by the volume's tag. The fixture puts a player and an opponent on one route and
 * counts the events they raise. Enter calls OnTriggerEnter directly, so nothing has to be driven
 * into a volume, and frames are run only to let time pass.
 */
#include "VehicleFixture.h"

#include "engine/physics/BoxCollider.h"
#include "game/race/route/RespawnInfo_New.h"
#include "game/vehicle/MonoCarCollider.h"

namespace {

// Trigger volumes of a level touched by the player's vehicle and an opponent's, by the events they raise.
class Triggers : public VehicleTest {
protected:
    void SetUp() override {
        VehicleTest::SetUp();
        // The route comes first: StartPlayer sends the level it stores, and the opponent's driver
        // dereferences it.
        Route({{0, 0, 0}, {0, 0, 1000}}, {-6, 6});
        player = StartPlayer("car_2000001", 2000001, {0, 0.2f, 5});
        opponentCar = Vehicle("car_2000004", {4, 0.2f, 5});
        driver = RaceScene::Opponent(*opponentCar, 2000004, *level);
        Count(EventCode::Game_PlayerArriveFinishArea, finishes);
        Count(EventCode::Game_CarReachBossLevelFinishArea, bossLines);
        // One event serves both kinds of car, and the type of its argument tells them apart: a
        // CarForSelect pointer for an opponent, a RespawnInfo_New for the player.
        EventCenter::AddListener(EventCode::Game_CarRequestRespawn, {this, [this](const std::any&, const KTEventArgs& args) {
                                     if (args.TryGet<CarForSelect*>()) ++opponentRespawns;
                                     if (const auto* info = args.TryGet<RespawnInfo_New>()) {
                                         ++playerRespawns;
                                         EXPECT_EQ(player->gameObject(), info->car.get());
                                         EXPECT_FALSE(info->is2Sec);
                                     }
                                 }});
    }
    // The counter is captured by reference, so it has to be a field of the fixture and not a local
    // variable of SetUp.
    void Count(Event& event, int& count) {
        EventCenter::AddListener(event, {&count, [&count](const std::any&, const KTEventArgs&) { ++count; }});
    }
    engine::Collider& Volume(const char* tag) {
        engine::GameObject* go = engine::GameObject::Create(tag);
        go->SetTag(tag);
        auto* box = go->AddComponent<engine::BoxCollider>();
        box->isTrigger = true;
        return *box;
    }
    static void Enter(BikeControl* car, engine::Collider& volume) {
        car->GetComponent<MonoCarCollider>()->OnTriggerEnter(volume);
    }

    BikeControl* player = nullptr;
    engine::GameObject* opponentCar = nullptr;
    std::unique_ptr<RaceScene::TestDriver> driver;
    int finishes = 0, bossLines = 0, playerRespawns = 0, opponentRespawns = 0;
};

TEST_F(Triggers, ThePlayerFinishesOnceAndLetsGoOfTheControls) {
    engine::Collider& finish = Volume("Finish");
    ASSERT_TRUE(BikeControlManager::I()->isControl);
    Enter(player, finish);
    // The second entry stands for a vehicle that touches the volume again; it must not raise
    // another finish.
    Enter(player, finish);
    EXPECT_EQ(1, finishes);
    EXPECT_FALSE(BikeControlManager::I()->isControl);
    Enter(player, Volume("EndCollider"));
    EXPECT_EQ(0, playerRespawns) << "a fall after the finish asks for nothing";
}

TEST_F(Triggers, TheBossLapLineReportsAtMostOnceInFiveSeconds) {
    engine::Collider& line = Volume("FinishForBossLevel");
    Enter(player, line);
    Frames(60 * 3);
    Enter(player, line);
    EXPECT_EQ(1, bossLines);
    // Brings the time since the first report just past five seconds. The ignored touch at three
    // seconds must not start the wait again, or this one would be refused until eight.
    Frames(60 * 2 + 1);
    Enter(player, line);
    EXPECT_EQ(2, bossLines);
}

TEST_F(Triggers, AFallVolumeAsksForTheRespawnOfWhoeverFell) {
    engine::Collider& end = Volume("EndCollider");
    Enter(player, end);
    EXPECT_EQ(1, playerRespawns);
    auto* opponent = opponentCar->GetComponent<BikeControl>();
    driver->allowRun = false;
    // The refused fall must leave the collider switch on, since the same opponent's next fall has
    // to count.
    Enter(opponent, end);
    EXPECT_EQ(0, opponentRespawns) << "a held opponent is not put back";
    driver->allowRun = true;
    Enter(opponent, end);
    EXPECT_EQ(1, opponentRespawns);
    EXPECT_FALSE(opponentCar->GetComponent<CarForSelect>()->isCarColliderEnable);
    Enter(opponent, end);
    EXPECT_EQ(1, opponentRespawns) << "its collider switch is off until it is back";
}

// The volume is the same as for the player, but the result goes to the driver: the player's finish
// count and control stay untouched.
TEST_F(Triggers, AnOpponentAtTheFinishTellsItsDriver) {
    Enter(opponentCar->GetComponent<BikeControl>(), Volume("Finish"));
    EXPECT_TRUE(driver->finished);
    EXPECT_EQ(0, finishes);
    EXPECT_TRUE(BikeControlManager::I()->isControl);
}

}  // namespace
