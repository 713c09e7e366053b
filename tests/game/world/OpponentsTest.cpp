// The opponents on a test route: their table, the ranking, the boss laps, the watchdogs and the hold of the
// leaders, with the real vehicle templates.
#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/graphics/Canvas.h"
#include "game/race/BossManager.h"
#include "game/race/GameManager.h"
#include "game/race/levels/MonoLevelConst.h"
#include "game/race/progress/MonoPlayerCarLevelProgress.h"
#include "game/sdk/performance/PerformanceTool.h"
#include "game/vehicle/BikeControlManager.h"
#include "game/vehicle/jump/MonoFlyForCar2.h"
#include "game/vehicle/VehicleFixture.h"
#include "game/vehicle/respawn/BikeResetControlManager.h"
#include "game/world/ai/MyCarAIManager.h"
#include "game/world/ai/SO_AIConfig.h"
#include "game/world/zones/SpecialCarControlPack.h"
#include "support/Opponents.h"

namespace {

using engine::Vector3;

// A racer the ranking reads, with its state set by hand.
struct Racer : ILevelProgress {
    Racer(int id, int laps, float progress, bool finished = false)
        : id_(id), laps_(laps), progress_(progress), finished_(finished) {}
    float Progress() const override { return progress_; }
    int LapsNum() const override { return laps_; }
    int Rank() const override { return rank_; }
    void SetRank(int rank) override { rank_ = rank; }
    bool IsFinish() const override { return finished_; }
    void SetIsFinish(bool finish) override { finished_ = finish; }
    int GetInstanceID() const override { return id_; }
    int id_, laps_;
    float progress_;
    bool finished_;
    int rank_ = 0;
};

TEST(OpponentTable, TheVehicleRecordTakesTheRowsFieldsAndTheFirstOfTwoRows) {
    SO_AIConfig table;
    AIConfig row;
    row.AiID = 7;
    row.CarID = 2000003;
    row.Stars = 2;
    row.Level = 3;
    row.WheelID = 2030002;
    row.NeonLampID = 2020001;
    row.PaintID = 2010004;
    table.aiConfigList = {row, row};
    table.aiConfigList[1].CarID = 2000005;
    const AIConfig* found = nullptr;
    const CarDataStorage data = table.CreateAiStorage(7, &found);
    EXPECT_EQ(found, &table.aiConfigList[0]) << "the first row of the id";
    EXPECT_EQ(data.CarId, 2000003);
    EXPECT_EQ(data.StarLv, 2);
    EXPECT_EQ(data.Wheel, 2030002);
    EXPECT_EQ(data.Paint, 2010004) << "the paint is not the lamp";
    EXPECT_EQ(data.SkidMark, 2020001);
    EXPECT_EQ(data.operationLv, 3);
    EXPECT_EQ(data.maxVelocityLv, 3);
    EXPECT_EQ(data.accelerateLv, 3);
    EXPECT_EQ(data.operationAttribute + data.maxVelocityAttribute + data.accelerateAttribute, 0);
    EXPECT_EQ(data.changeOperation + data.changeVelocityMax + data.changeAccelerateCount, 0);
    EXPECT_THROW(table.CreateAiStorage(8), std::out_of_range);
}

TEST(Ranking, FinishedFirstThenMoreLapsThenMoreProgress) {
    struct Case {
        Racer a, b;
        int order;
    } cases[] = {
        {{1, 0, 0.1f, true}, {2, 1, 0.9f}, -1},
        {{1, 0, 0.9f}, {2, 0, 0.1f, true}, 1},
        {{1, 1, 0.1f}, {2, 0, 0.9f}, -1},
        {{1, 0, 0.4f}, {2, 0, 0.6f}, 1},
        {{1, 0, 0.5f}, {2, 0, 0.5f}, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(MyCarAIManager::CompareRank(c.a, c.b), c.order) << c.a.progress_ << " " << c.b.progress_;
}

class OpponentsTest : public VehicleTest {
protected:
    void SetUp() override {
        VehicleTest::SetUp();
        manager = MyCarAIManager::Instance();
        manager->Init();
        Route({{0, 0, 0}, {0, 0, 400}, {0, 0, 800}}, {-6, 6});
        constants = level->AddComponent<MonoLevelConst>();
        for (int i = 0; i < 6; ++i) {
            auto* begin = engine::GameObject::Create("begin_" + std::to_string(i), level->transform());
            begin->transform()->SetPosition({-4.0f + 3 * (i % 3), 0.3f, 10.0f - 6 * (i / 3)});
            constants->beginPosList.push_back(begin->transform());
            auto* end = engine::GameObject::Create("end_" + std::to_string(i), level->transform());
            end->transform()->SetPosition({40.0f + 3 * i, 0.5f, 700});
            constants->endPosList.push_back(end->transform());
        }
    }

    BikeControl* Player(Vector3 at = {0, 0.3f, 10}) {
        BikeControl* player = StartPlayer("car_2000001", 2000001, at);
        GameManager::Instance()->CurrentCarList = {engine::Ref<CarForSelect>(player->gameObject()->GetComponent<CarForSelect>())};
        return player;
    }

    // An opponent bound by its driver, not yet started.
    MyAICar& Opponent(int id, Vector3 at, engine::Quaternion rotation = engine::Quaternion::identity(), int carId = 2000002) {
        engine::GameObject* car = Vehicle("car_" + std::to_string(carId), at, rotation);
        car->GetComponent<CarForSelect>()->InitByConfig(Record(carId), false, false);
        return BindOpponent(*car->GetComponent<CarForSelect>(), id, carId, static_cast<int>(manager->aiCarDic.size()) + 1);
    }

    static void Start(MyAICar& ai) {
        ai.CallStart();
        ai.carController->AddEvent();
    }

    // One recorded pose for the opponent, 100 m down the road.
    static void RecordPose(const MyAICar& ai, float z = 100) {
        RespawnInfoAI pose;
        pose.aiCarPos = {0, 0.3f, z};
        pose.pathSpline = ai.splineProjector->spline;
        BikeResetControlManager::I()->respawnInfoAI[ai.ID()] = {pose};
    }

    // Physics steps until the opponent's first respawn, at most `limit`; the seconds it took.
    static float UntilRespawn(MyAICar& ai, int limit) {
        int steps = 0;
        while (ai.respawnCount == 0 && steps < limit) {
            Steps(1);
            ++steps;
        }
        return static_cast<float>(steps) * engine::Time::fixedDeltaTime();
    }

    MyCarAIManager* manager = nullptr;
    MonoLevelConst* constants = nullptr;
};

TEST_F(OpponentsTest, RanksFollowTheFinishOrderAndTheRestRankBehindTheFinishers) {
    Player();
    MyAICar& first = Opponent(11, {-4, 0.3f, 4});
    MyAICar& second = Opponent(12, {2, 0.3f, 4});
    MyAICar& third = Opponent(13, {-1, 0.3f, 60});
    for (MyAICar* ai : {&first, &second, &third}) Start(*ai);
    Steps(2);
    EXPECT_EQ(third.Rank(), 1) << "furthest along";
    second.SetFinish();
    first.SetFinish();
    second.SetFinish();  // a second crossing changes nothing
    Steps(2);
    EXPECT_EQ(second.Rank(), 1);
    EXPECT_EQ(first.Rank(), 2);
    EXPECT_EQ(third.Rank(), 3) << "ahead on the road, behind the finishers";
    EXPECT_EQ(manager->playerProgress->Rank(), 4);
    EXPECT_EQ(manager->finishList.size(), 2u);

    // The same with racers set by hand: two finishers, then the one with the most progress.
    Racer a(1, 0, 0.2f), b(2, 0, 0.3f), player(3, 0, 0.99f);
    manager->finishList.clear();
    manager->SetFinishRank(&b);
    manager->SetFinishRank(&a);
    manager->SetFinishRank(&b);
    EXPECT_EQ(b.Rank(), 1);
    EXPECT_EQ(a.Rank(), 2);
    EXPECT_EQ(manager->finishList.size(), 2u);
}

TEST_F(OpponentsTest, RanksStayZeroBeforeThePlayerRegisters) {
    EventCenter::SendEvent(this, EventCode::Game_LevelLoadFinish, level);
    MyAICar& ai = Opponent(11, {0, 0.3f, 20});
    Steps(3);
    EXPECT_EQ(ai.Rank(), 0);
}

TEST_F(OpponentsTest, BossLapsSwitchTheTrapGroupsAndAStrangerIsReported) {
    for (int i = 0; i < 3; ++i) {
        TrapGroupByLap group;
        group.Root = engine::GameObject::Create("lap_" + std::to_string(i), level->transform());
        constants->trapGroupByLapList.push_back(group);
    }
    BikeControl* player = Player();
    auto& groups = constants->trapGroupByLapList;
    EXPECT_TRUE(groups[0].Root->activeSelf());
    EXPECT_FALSE(groups[1].Root->activeSelf()) << "later laps' groups wait";
    EXPECT_FALSE(groups[2].Root->activeSelf());
    std::vector<int> laps;
    EventCenter::AddListener(EventCode::Game_PlayerAddLaps, EventHandler(this, [&](const std::any&, const KTEventArgs& args) {
                                 if (const int* lap = args.TryGet<int>()) laps.push_back(*lap);
                             }));
    EventCenter::SendEvent(nullptr, EventCode::Game_CarReachBossLevelFinishArea, player);
    EXPECT_EQ(laps, std::vector<int>{1});
    EXPECT_FALSE(groups[0].Root->activeSelf());
    EXPECT_TRUE(groups[1].Root->activeSelf());
    EventCenter::SendEvent(nullptr, EventCode::Game_CarReachBossLevelFinishArea, player);
    EXPECT_EQ(laps, (std::vector<int>{1, 2}));
    EXPECT_FALSE(groups[1].Root->activeSelf());
    EXPECT_TRUE(groups[2].Root->activeSelf());
    EXPECT_TRUE(manager->playerProgress->IsFinish()) << "two laps";

    MyAICar& boss = Opponent(21, {3, 0.3f, 10});
    EventCenter::SendEvent(nullptr, EventCode::Game_CarReachBossLevelFinishArea, boss.carController.get());
    EXPECT_EQ(boss.LapsNum(), 1);
    EXPECT_FALSE(boss.IsFinish());
    BikeControl* stranger = Vehicle("car_2000003", {20, 0.3f, 10})->GetComponent<BikeControl>();
    EventCenter::SendEvent(nullptr, EventCode::Game_CarReachBossLevelFinishArea, stranger);
    bool reported = false;
    for (const auto& entry : engine::Log::Entries()) reported |= entry.message == "哪来的【car_2000003】";
    EXPECT_TRUE(reported);
}

// A put-back takes the lap and the progress of the pose it is put back on. With the player on its second lap,
// the boss put back before the lap line, where it or the player was on the first, has the first lap still to
// finish: the next pass through the line is its first lap, not the end of its race.
TEST_F(OpponentsTest, APutBackTakesTheLapAndProgressOfThePoseItIsPutBackOn) {
    BossManager::Instance()->isOpenBossLevel = true;
    Player({-4, 0.3f, 10});
    manager->playerProgress->AddLaps();
    manager->playerProgress->SetRank(1);
    struct Case {
        const char* name;
        int respawns;
        int poseLaps;
        float z;  // of the pose, along the 800 m lap
        int laps;
    } cases[] = {
        {"its own pose before the line", 0, 0, 760, 0},
        {"the player's pose before the line", 3, 0, 760, 0},
        {"the player's pose past the line", 3, 1, 40, 1},
    };
    int id = 21;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MyAICar& boss = Opponent(id++, {3, 0.3f, 400});
        boss.SetRank(2);
        RespawnInfoAI own;
        own.aiCarPos = {0, 0.3f, c.z};
        own.pathSpline = boss.splineProjector->spline;
        own.laps = c.poseLaps;
        BikeResetControlManager::I()->respawnInfoAI[boss.ID()] = {own};
        std::vector<RespawnInfo_New>& players = BikeResetControlManager::I()->posionHistory;
        players.assign(4, {});
        players[3].carPos = {0, 0.3f, c.z};
        players[3].pathSpline = boss.splineProjector->spline;
        players[3].laps = c.poseLaps;
        boss.respawnCount = c.respawns;
        boss.Respawn();
        EXPECT_EQ(boss.LapsNum(), c.laps);
        EXPECT_NEAR(boss.Progress(), c.z / 800, 0.01f);
        boss.AddLaps();
        EXPECT_EQ(boss.IsFinish(), c.laps == 1);
        Steps(1);
    }
}

TEST_F(OpponentsTest, AStalledOpponentIsPutBackOnItsRecordedPose) {
    Player({-4, 0.3f, 10});
    MyAICar& ai = Opponent(11, {2, 0.3f, 10});
    ai.aiInfo.MaxSpeed = 3;  // held below 5 km/h
    RecordPose(ai);
    Start(ai);
    const float took = UntilRespawn(ai, 50 * 6);
    EXPECT_EQ(ai.respawnCount, 1);
    EXPECT_GT(took, 3) << "3 s below 5 km/h";
    EXPECT_LT(took, 4);
    EXPECT_GT(ai.Car()->transform()->position().z, 99) << "on the recorded pose";
    // As a flight or a zone leaves it when the vehicle falls out of it.
    ai.Body()->useGravity = false;
    ai.carController->isExcuteDownForce = ai.carController->isExcuteAntiRollBar = false;
    Steps(1);
    EXPECT_TRUE(ai.IsAllowRun()) << "driving again a step later";
    EXPECT_TRUE(ai.Body()->useGravity);
    EXPECT_TRUE(ai.carController->isExcuteDownForce);
    EXPECT_TRUE(ai.carController->isExcuteAntiRollBar);
}

// The way into a loop brakes whoever rides it too fast, as the levels lay it: an opponent's wheels carry far
// more load than the player's and would pull it on through at full speed.
TEST_F(OpponentsTest, AZoneSlowingVehiclesDownSlowsAnOpponentAndLetsItGoOnAfter) {
    Player({-4, 0.3f, 10});
    InputManager::Instance()->SetHandThrottleInput(true);  // the zone acts while the player holds on
    MyAICar& ai = Opponent(11, {2, 0.3f, 10});
    Start(ai);
    const BikeControl* control = ai.carController.get();
    engine::Collider* body = nullptr;
    for (auto* collider : ai.Car()->gameObject()->GetComponentsInChildren<engine::Collider>())
        if (collider->gameObject()->CompareTag("Car")) body = collider;
    ASSERT_NE(body, nullptr);
    SlowDownPack zone(*ai.Car(), 70, -1.8f, SpeedBeltMode::Absolute);  // 18 m/s² back
    auto until = [&](float z, bool inside) {
        for (int i = 0; i < 50 * 30 && ai.Car()->transform()->position().z < z; ++i) {
            if (inside) zone.OnStay(*body);
            Steps(1);
        }
    };
    until(150, false);
    ASSERT_GT(control->speed, 150) << "at racing speed on the way in";
    until(330, true);
    EXPECT_LT(control->speed, 90) << "about the zone's speed after 180 m at 18 m/s²";
    until(600, false);
    EXPECT_GT(control->speed, 120) << "driven again once out of it";
}

// Only a vehicle on all its wheels has its pose recorded; one leaning on a wall since the start has none.
TEST_F(OpponentsTest, AStalledOpponentWithoutARecordedPoseIsPutBackOnItsStartSlot) {
    Player({-4, 0.3f, 10});
    MyAICar& ai = Opponent(11, {2, 0.3f, 40});
    ai.aiInfo.MaxSpeed = 3;
    Start(ai);
    UntilRespawn(ai, 50 * 5);
    ASSERT_EQ(ai.respawnCount, 1);
    const Vector3 slot = constants->beginPosList[1]->position();
    EXPECT_NEAR(ai.Car()->transform()->position().x, slot.x, 0.01f);
    EXPECT_NEAR(ai.Car()->transform()->position().z, slot.z, 0.01f);
}

// A pose is where the vehicle was: on the kerb, through the deck or on its side it would fall or stall there
// again, so the vehicle comes back upright on the road across from it, 2 m inside the edges.
TEST_F(OpponentsTest, ARespawnPutsTheVehicleUprightOnTheRoadAcrossFromItsPose) {
    Player();
    MyAICar& ai = Opponent(11, {2, 0.3f, 10});
    Start(ai);
    struct Case {
        const char* name;
        Vector3 pose;
        engine::Quaternion rotation;
        float across;
        bool pipe = false;
    } cases[] = {
        {"on the road", {3, 0.3f, 100}, engine::Quaternion::identity(), 3},
        {"over the right edge", {7, 0.5f, 100}, engine::Quaternion::identity(), 4},
        {"through the deck", {-1, -6, 100}, engine::Quaternion::identity(), -1},
        {"on its side by the left edge", {-5.5f, 1, 100}, engine::Quaternion::Euler(0, 30, 90), -4},
        // Across from the middle a half pipe's wall stands above the road's level: the vehicle would be in it.
        {"up the wall of a half pipe", {3, 1, 100}, engine::Quaternion::Euler(0, 0, -40), 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ai.splineProjector->spline->gameObject()->SetTag(c.pipe ? ai.carController->pipeStr : "Untagged");
        RespawnInfoAI pose;
        pose.aiCarPos = c.pose;
        pose.aiCarRot = c.rotation;
        pose.pathSpline = ai.splineProjector->spline;
        BikeResetControlManager::I()->respawnInfoAI[ai.ID()] = {pose};
        ai.respawnCount = 0;
        ai.Respawn();
        const engine::Transform* placed = ai.Car()->transform();
        EXPECT_NEAR(placed->position().x, c.across, 0.01f);
        EXPECT_NEAR(placed->position().y, MyAICar::RespawnLift, 0.01f) << "on the road surface";
        EXPECT_NEAR(placed->position().z, 100, 0.01f);
        EXPECT_GT(Vector3::Dot(placed->up(), Vector3::up()), 0.999f) << "upright";
        EXPECT_GT(placed->forward().z, 0.999f) << "along the road";
        Steps(1);
    }
}

// From the fourth respawn on the opponent is pulled to the player's fourth-oldest pose; one on a jump's run-up
// would drop it there from a standstill, short of the landing, respawn after respawn.
TEST_F(OpponentsTest, TheFourthRespawnTakesThePlayersFourthPoseUnlessItLiesOnAJumpsRunUp) {
    Player();
    MyAICar& ai = Opponent(11, {2, 0.3f, 10});
    RecordPose(ai);
    Start(ai);
    BikeControlManager* driving = BikeControlManager::I();
    ASSERT_TRUE(driving->levelStruct);
    LevelProgressNode& road = driving->levelStruct->LevelProgressNodeList.front();
    auto* jump = engine::GameObject::Create("jump", level->transform())->AddComponent<MonoFlyForCar2>();
    struct Case {
        const char* name;
        int records;
        float jumpAt;  // along the road; 0 for none
        float placedAt;
    } cases[] = {
        {"no jump: the fourth pose", 5, 0, 250},
        {"the fourth pose 50 m before a jump: the next older one", 5, 300, 200},
        {"three records: the player's start", 3, 0, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        jump->transform()->SetPosition({0, 0, c.jumpAt});
        road.fly = c.jumpAt > 0 ? jump : nullptr;
        std::vector<RespawnInfo_New>& records = BikeResetControlManager::I()->posionHistory;
        records.clear();
        for (int i = 0; i < c.records; ++i) {
            RespawnInfo_New record;
            record.carPos = {0, 0.3f, 100.0f + 50 * static_cast<float>(i)};
            record.pathSpline = ai.splineProjector->spline;
            record.node = &road;
            records.push_back(record);
        }
        ai.respawnCount = 3;
        ai.Respawn();
        EXPECT_NEAR(ai.Car()->transform()->position().z, c.placedAt, 0.5f);
        Steps(1);
    }
    road.fly = nullptr;
}

// Its own newest pose 50 m before a jump would drop it there from a standstill, respawn after respawn.
TEST_F(OpponentsTest, AnOpponentIsPutBackOnItsNewestOwnPoseClearOfTheJumps) {
    Player();
    MyAICar& ai = Opponent(11, {2, 0.3f, 10});
    Start(ai);
    LevelProgressNode& road = BikeControlManager::I()->levelStruct->LevelProgressNodeList.front();
    auto* jump = engine::GameObject::Create("jump", level->transform())->AddComponent<MonoFlyForCar2>();
    jump->transform()->SetPosition({0, 0, 300});
    road.fly = jump;
    std::vector<RespawnInfoAI>& records = BikeResetControlManager::I()->respawnInfoAI[ai.ID()];
    for (float z : {100.0f, 250.0f}) {
        RespawnInfoAI pose;
        pose.aiCarPos = {0, 0.3f, z};
        pose.pathSpline = ai.splineProjector->spline;
        pose.node = &road;
        records.push_back(pose);
    }
    ai.Respawn();
    EXPECT_NEAR(ai.Car()->transform()->position().z, 100, 0.5f);
    road.fly = nullptr;
}

// Shares of two stretches do not compare: the pose on the next one is new whatever its share.
TEST_F(OpponentsTest, AnOpponentsPoseOnTheNextStretchIsRecordedAtAnyShareOfIt) {
    Player();
    MyAICar& ai = Opponent(11, {2, 0.3f, 40});
    GameManager::Instance()->CurrentCarList.push_back(engine::Ref<CarForSelect>(ai.Car()));
    Start(ai);
    Steps(50);
    ASSERT_TRUE(ai.carController->isGrounded);
    RespawnInfoAI before;
    before.pathSpline = engine::GameObject::Create("the stretch before")->AddComponent<engine::SplineComputer>();
    before.percent = ai.splineProjector->percent();
    std::vector<RespawnInfoAI>& records = BikeResetControlManager::I()->respawnInfoAI[ai.ID()];
    records = {before};
    ai.AddLaps();
    BikeResetControlManager::I()->RecordAICarPosition();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records.back().pathSpline, ai.splineProjector->spline);
    EXPECT_EQ(records.back().laps, 1) << "with the lap it was on";
    BikeResetControlManager::I()->RecordAICarPosition();
    EXPECT_EQ(records.size(), 2u) << "on the same stretch a pose is new only 20 % further on";
}

// Past the end of a normal level's route with no finish line near an opponent has no spline left, as one thrown
// off the world has: nothing else puts it back, so the off-road watchdog does, as it does one beside the road.
TEST_F(OpponentsTest, AnOpponentFallingBesideTheRoadOrLostOffTheRouteIsPutBackAfterFiveSeconds) {
    Player();
    for (const bool lost : {false, true}) {
        MyAICar& ai = Opponent(lost ? 12 : 11, {300, 400, 100});
        RecordPose(ai);
        Start(ai);
        if (lost) ai.SetTarget(nullptr);
        ai.Body()->SetVelocity({0, 0, 20});  // moving, so only the off-road watchdog can fire
        const float took = UntilRespawn(ai, 50 * 7);
        EXPECT_EQ(ai.respawnCount, 1) << (lost ? "lost" : "beside the road");
        EXPECT_NEAR(took, 5, 0.1f);
        EXPECT_NEAR(ai.Car()->transform()->position().x, 0, 0.01f) << "on the recorded pose";
    }
}

// In the last metres of a normal level's route, with the finish line near, an opponent stops steering and rolls
// over the line. One put back past it, or carried over it, would roll on away from it and never be home: it is
// home there. The route ends at 800 m.
TEST_F(OpponentsTest, AtTheRoutesEndAnOpponentPastTheLineIsHomeAndOneBeforeItRollsOnToIt) {
    Player();
    struct Case {
        float line, at;
        bool home;
    } cases[] = {{770, 790, true}, {798, 788, false}};
    int id = 11;
    for (const Case& c : cases) {
        auto* line = engine::GameObject::Create("finish_line", level->transform());
        line->layer = engine::LayerMask::NameToLayer("Finish");
        line->transform()->SetPosition({0, 3, c.line});
        auto* box = line->AddComponent<engine::BoxCollider>();
        box->size = {18, 8, 3};
        box->isTrigger = true;
        MyAICar& ai = Opponent(id++, {0, 0.3f, c.at});
        Start(ai);
        Steps(1);
        EXPECT_EQ(ai.IsFinish(), c.home) << "line at " << c.line << ", opponent at " << c.at;
        EXPECT_FALSE(ai.IsAllowRun()) << "no more steering";
        engine::Object::Destroy(line);
        Steps(1);
    }
}

// Spun round by a crash, an opponent can be going backward faster than its top speed. The over-speed brake
// slows it down; pushing toward the vehicle's back, it sped it up more with every step until the vehicle
// flew off the world at millions of km/h, never to finish.
TEST_F(OpponentsTest, AnOpponentGoingBackwardOverItsTopSpeedIsBrakedNotSpedUp) {
    Player();
    MyAICar& ai = Opponent(11, {0, 60, 100});
    RecordPose(ai);
    Start(ai);
    BikeControl& control = *ai.carController;
    const float start = control.maxSpeed + 60;  // km/h, in the air: only the brake pushes along the road
    ai.Body()->SetVelocity({0, 0, -start / 3.6f});
    Steps(25);
    EXPECT_LT(ai.Body()->velocity().z, 0) << "still going backward";
    EXPECT_LT(control.speed, start - 30) << "braked";
    EXPECT_LT(ai.Car()->transform()->position().z, 100) << "went on backward";
}

// Tipped onto one side against a kerb an opponent has neither drive nor steering push, however fast it grinds
// along it: the stuck watchdog puts it back as it does one at a standstill. Here its right wheels are gone, so
// it runs on its left ones with its body dragging on the road.
TEST_F(OpponentsTest, AnOpponentOnOneSidesWheelsIsPutBackAfterThreeSecondsHoweverFast) {
    Player({-4, 0.3f, 10});
    MyAICar& ai = Opponent(11, {2, 0.3f, 40}, engine::Quaternion::identity(), 2000004);
    RecordPose(ai);
    Start(ai);
    for (int wheel : {BikeControl::FR, BikeControl::RR}) ai.carController->wheelColliders[wheel]->SetEnabled(false);
    ai.Body()->SetVelocity({0, 0, 20});
    for (int i = 0; i < 25 && ai.carController->GroundedNum() == 0; ++i) Steps(1);  // put down just above the road
    int steps = 0;
    float slowest = 1000;
    for (; ai.respawnCount == 0 && steps < 50 * 6; ++steps) {
        ASSERT_EQ(ai.carController->GroundedNum(), 2) << "step " << steps;
        slowest = std::min(slowest, ai.carController->speed);
        Steps(1);
    }
    EXPECT_EQ(ai.respawnCount, 1);
    EXPECT_GT(slowest, 5) << "too fast for a stall";
    const float took = static_cast<float>(steps) * engine::Time::fixedDeltaTime();
    EXPECT_GT(took, 3);
    EXPECT_LT(took, 3.2f);
}

TEST_F(OpponentsTest, AnOpponentFacingBackAtAStandstillIsPutBackAfterTwoSeconds) {
    Player();
    MyAICar& ai = Opponent(11, {2, 0.3f, 40}, engine::Quaternion::Euler(0, 180, 0));
    ASSERT_TRUE(ai.Car()->canvasHead) << "the wrong-way watchdog needs the rank label";
    RecordPose(ai);
    Start(ai);
    ai.Body()->SetIsKinematic(true);
    Frames(60);
    EXPECT_EQ(ai.respawnCount, 0);
    Frames(70);
    EXPECT_EQ(ai.respawnCount, 1);
    EXPECT_GT(ai.Car()->transform()->position().z, 90);
    EXPECT_LT(std::fabs(ai.wrongDirectionTime), 0.1f) << "the timer starts again";
}

TEST_F(OpponentsTest, TheRankLabelHidesBehindSolidCollidersButNotBehindTriggers) {
    Player();
    MyAICar& ai = Opponent(11, {0, 0.3f, 300});  // past the start, where the physics step shows the label
    engine::Canvas* label = ai.Car()->canvasHead.get();
    ASSERT_TRUE(label);
    Start(ai);
    ai.Body()->SetIsKinematic(true);
    engine::GameObject* eye = engine::GameObject::Create("Main Camera");
    eye->SetTag("MainCamera");
    eye->AddComponent<engine::Camera>();
    eye->transform()->SetPosition({0, 4, 250});
    engine::GameObject* wall = engine::GameObject::Create("wall");
    wall->transform()->SetPosition({0, 4, 275});
    auto* box = wall->AddComponent<engine::BoxCollider>();
    box->size = {20, 20, 1};
    struct Case {
        bool wall, trigger, shown;
    } cases[] = {{false, false, true}, {true, true, true}, {true, false, false}, {false, false, true}};
    Frames(130);  // driving for more than 2 s
    for (const Case& c : cases) {
        wall->SetActive(c.wall);
        box->isTrigger = c.trigger;
        Frames(2);
        EXPECT_EQ(c.shown, label->enabled()) << "wall " << c.wall << ", trigger " << c.trigger;
    }
    eye->transform()->SetRotation(engine::Quaternion::Euler(0, 180, 0));  // looking away: nothing to show
    Frames(2);
    EXPECT_FALSE(label->enabled());
    // Back on the screen from another side, the label faces the camera again at once: parallel to the
    // picture, as it is turned only while it shows.
    eye->transform()->SetRotation(engine::Quaternion::Euler(0, 10, 0));
    Frames(1);
    EXPECT_TRUE(label->enabled());
    EXPECT_GT(Vector3::Dot(label->transform()->forward(), eye->transform()->forward()), 0.9999f);
}

// On the first stretch the physics step shows the rank label once the opponent is off the line: so it stays
// without a camera; with one the view decides, and a label out of sight is not switched on and off meanwhile.
TEST_F(OpponentsTest, OnTheFirstStretchTheLabelShowsOffTheLineUnlessTheViewDecides) {
    Player();
    MyAICar& waiting = Opponent(11, {-4, 0.3f, 0.1f});
    MyAICar& away = Opponent(12, {4, 0.3f, 40});
    for (MyAICar* ai : {&waiting, &away}) {
        Start(*ai);
        ai->Body()->SetIsKinematic(true);
    }
    Frames(3);
    EXPECT_FALSE(waiting.Car()->canvasHead->enabled()) << "on the start line";
    EXPECT_TRUE(away.Car()->canvasHead->enabled()) << "off the line, and no camera to decide";
    engine::GameObject* eye = engine::GameObject::Create("Main Camera");
    eye->SetTag("MainCamera");
    eye->AddComponent<engine::Camera>();
    eye->transform()->SetPosition({4, 4, 20});
    eye->transform()->SetRotation(engine::Quaternion::Euler(0, 180, 0));  // its back to the opponent
    Frames(2);
    const std::uint64_t switched = engine::Canvas::enableStamp();
    Frames(5);
    EXPECT_FALSE(away.Car()->canvasHead->enabled());
    EXPECT_EQ(switched, engine::Canvas::enableStamp());
}

// The avoidance ray names the nearest thing it meets that is not the opponent's own vehicle: a trap's trigger
// in front of a wall, the player's vehicle or another opponent's; the road's layer is not among its layers.
TEST_F(OpponentsTest, TheAvoidanceRayNamesTheNearestThingItMeetsButTheOwnVehicle) {
    BikeControl* player = Player({30, 0.3f, 100});
    MyAICar& ai = Opponent(11, {0, 0.3f, 100});
    MyAICar& other = Opponent(12, {-30, 0.3f, 100});
    for (engine::Rigidbody* body : {ai.Body(), other.Body(), player->GetComponent<engine::Rigidbody>()})
        body->SetIsKinematic(true);
    auto slab = [](const char* name, const char* layer, float z, bool trigger) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->layer = engine::LayerMask::NameToLayer(layer);
        go->transform()->SetPosition({0, 1, z});
        auto* box = go->AddComponent<engine::BoxCollider>();
        box->size = {20, 6, 0.5f};
        box->isTrigger = trigger;
        return go;
    };
    engine::GameObject* wall = slab("wall", "Wall", 125, false);
    engine::GameObject* trap = slab("trap", "Trap", 118, true);
    engine::GameObject* road = slab("ramp", "road", 110, false);
    struct Case {
        bool wall, trap, road;
        float playerZ, otherZ;  // ahead of the opponent when below 130
        HitTargetType seen;
    } cases[] = {
        {false, false, false, 200, 200, HitTargetType::None},
        {true, false, false, 200, 200, HitTargetType::Wall},
        {true, true, true, 200, 200, HitTargetType::Trap},
        {true, true, true, 106, 200, HitTargetType::Player},
        {true, true, true, 200, 106, HitTargetType::AI},
        {false, false, true, 200, 200, HitTargetType::None},
    };
    for (const Case& c : cases) {
        wall->SetActive(c.wall);
        trap->SetActive(c.trap);
        road->SetActive(c.road);
        player->transform()->SetPosition({0, 0.3f, c.playerZ});
        other.Car()->transform()->SetPosition({0, 0.3f, c.otherZ});
        Frames(1);
        EXPECT_EQ(c.seen, ai.SetDirectionRay(0, 30, true)) << c.wall << c.trap << c.road << " " << c.playerZ << " " << c.otherZ;
    }
    // Nose up at 60 degrees, as on a steep climb, the rear ray goes down through the opponent's own vehicle.
    ai.Car()->transform()->SetRotation(engine::Quaternion::Euler(-60, 0, 0));
    Frames(1);
    EXPECT_EQ(HitTargetType::None, ai.SetDirectionRay(180, 10, false));
}

TEST_F(OpponentsTest, ARespawnRequestStopsTheOpponentsFarAheadOfThePlayer) {
    Player({0, 0.3f, 10});
    MyAICar& leader = Opponent(11, {0, 0.3f, 500});
    MyAICar& near = Opponent(12, {3, 0.3f, 40});
    Start(leader);
    Start(near);
    Steps(3);
    ASSERT_GT(leader.Progress(), manager->playerProgress->Progress() + 0.1f);
    leader.Body()->SetVelocity({0, 0, 40});
    near.Body()->SetVelocity({0, 0, 40});
    EventCenter::SendEvent(nullptr, EventCode::Game_CarRequestRespawn, RespawnInfo_New());
    EXPECT_LT(leader.Body()->velocity().magnitude(), 0.01f) << "held";
    EXPECT_GT(near.Body()->velocity().z, 30) << "not far ahead";
}

TEST_F(OpponentsTest, SpeedAndTacticsFollowThePlayersRank) {
    Player();
    MyAICar& ai = Opponent(11, {2, 0.3f, 30});
    MonoPlayerCarLevelProgress* player = manager->playerProgress.get();
    BikeControl& control = *ai.carController;
    player->SetRank(3);
    ai.SetRank(2);
    ai.SpeedChangeByRankNew(0.1f);
    EXPECT_FLOAT_EQ(control.speedMultiplier, 90) << "ahead: slowed";
    EXPECT_FLOAT_EQ(control.maxSpeed, 200);
    ai.ChangeAICarStrategy();
    EXPECT_EQ(ai.collisionStrategy, CollisionStrategyType::Normal);
    ai.SetRank(4);
    ai.ChangeAICarStrategy();
    EXPECT_EQ(ai.collisionStrategy, CollisionStrategyType::AvoidFront);
    for (int i = 0; i < 19; ++i) ai.SpeedChangeByRankNew(0.1f);
    EXPECT_FLOAT_EQ(control.speedMultiplier, 90) << "1.9 s behind: not yet";
    ai.SpeedChangeByRankNew(0.15f);
    EXPECT_FLOAT_EQ(control.speedMultiplier, 110) << "more than 2 s behind";
    player->SetRank(5);
    ai.ChangeAICarStrategy();
    EXPECT_EQ(ai.collisionStrategy, CollisionStrategyType::AvoidRear);

    player->SetRank(1);
    ai.SetRank(2);
    ai.isBackMid = ai.isLeftPlayer = HitTargetType::AI;  // seen behind by the last rear rays
    ai.ChangeAICarStrategy();
    EXPECT_EQ(ai.collisionStrategy, CollisionStrategyType::Impact) << "right behind the leading player";
    EXPECT_EQ(ai.isBackMid, HitTargetType::None) << "no rear rays now: no swerve from their last sighting";
    EXPECT_EQ(ai.isLeftPlayer, HitTargetType::None);
    EXPECT_TRUE(manager->isImpactPlayer);
    MyAICar& other = Opponent(12, {-2, 0.3f, 30});
    other.SetRank(2);
    other.ChangeAICarStrategy();
    EXPECT_EQ(other.collisionStrategy, CollisionStrategyType::AvoidRear) << "one rammer";
}

TEST_F(OpponentsTest, TheRammersPushStaysBoundedWithThePlayerFarToTheSide) {
    BikeControl* player = Player({0, 0.3f, 300});
    MyAICar& ai = Opponent(11, {2, 0.3f, 300});
    Start(ai);
    Steps(3);
    ASSERT_GT(ai.Progress(), 0.2f);
    manager->isImpactPlayer = true;
    ai.collisionStrategy = CollisionStrategyType::Impact;
    player->speed = 200;
    player->transform()->SetPosition({-300, 0.3f, 300});  // across a bend, far off to the side
    player->myRigidbody()->SetIsKinematic(true);
    const float before = ai.Body()->velocity().x;
    Steps(1);
    ASSERT_EQ(ai.collisionStrategy, CollisionStrategyType::Impact);
    EXPECT_GT(before - ai.Body()->velocity().x, 1.0f) << "pushed toward the player";
    EXPECT_LT(before - ai.Body()->velocity().x, 3.0f) << "by a road's width worth of gap, not 150 m/s";
}

TEST_F(OpponentsTest, TheRayChecksArePacedBySlotAndTier) {
    struct Case {
        FpsLevel tier;
        int slot;
        std::vector<bool> runs;
    } cases[] = {
        {FpsLevel::Mid, 2, {false, false, true, false, false, true}},
        {FpsLevel::Mid, 3, {true, false, false, true, false, false}},
        {FpsLevel::Best, 2, {true, true, true}},
        {FpsLevel::Low, 1, {false, true, false, false, false, true}},
    };
    for (const Case& c : cases) {
        PerformanceTool::currentFpsLevel = c.tier;
        MyAICar ai;
        ai.rayGap = 3 - static_cast<int>(c.tier);
        ai.rayFrame = -c.slot - 1;
        std::vector<bool> runs;
        for (std::size_t i = 0; i < c.runs.size(); ++i) runs.push_back(ai.IsRayTurn());
        EXPECT_EQ(runs, c.runs) << "tier " << static_cast<int>(c.tier) << " slot " << c.slot;
    }
    PerformanceTool::currentFpsLevel = FpsLevel::Low;
}

TEST_F(OpponentsTest, TheLevelsReleaseTakesTheOpponentsAway) {
    Player();
    MyAICar& ai = Opponent(11, {2, 0.3f, 30});
    engine::Ref<engine::GameObject> vehicle(ai.Car()->gameObject());
    EventCenter::SendEvent(nullptr, EventCode::Asset_ReleaseCurrentLevel);
    Frames(1);
    EXPECT_TRUE(manager->aiCarDic.empty());
    EXPECT_FALSE(vehicle);
    EXPECT_FALSE(manager->playerProgress);
    EXPECT_TRUE(manager->_allCarProgress.dic.empty());
}

}  // namespace
