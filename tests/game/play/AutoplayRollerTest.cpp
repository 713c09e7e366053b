// The autoplay finger's wait for a roller: let go, a belt under the vehicle brings it back to the belt's speed
// at once, and a vehicle that goes on then is at the roller sooner than it reckoned braking.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "game/frame/managers/MonoAssist.h"
#include "game/play/AutoplayFinger.h"
#include "game/race/GameManager.h"
#include "game/vehicle/BikeControl.h"
#include "game/world/belts/MonoSpeedBelt.h"
#include "game/world/traps/MonoLineRollingTrap.h"
#include "support/IsolatedTest.h"

namespace {

using engine::GameObject;
using engine::Vector3;

class AutoplayRollerTest : public IsolatedTest {
protected:
    void SetUp() override {
        IsolatedTest::SetUp();
        MonoAssist::Instance();
        finger = GameObject::Create("autoplay")->AddComponent<AutoplayFinger>();
    }
    AutoplayFinger* finger = nullptr;
};

TEST_F(AutoplayRollerTest, OnABeltTheVehicleGoesOnAtTheBeltsSpeed) {
    GameObject* level = GameObject::Create("level");
    GameObject* beltObject = GameObject::Create("belt", level->transform());
    beltObject->SetActive(false);
    beltObject->transform()->SetPosition({0, 3, 20});
    auto* volume = beltObject->AddComponent<engine::BoxCollider>();
    volume->isTrigger = true;
    volume->size = {12, 6, 40};
    beltObject->AddComponent<MonoSpeedBelt>()->maxAddSpeed = 180;  // km/h: 50 m/s
    beltObject->SetActive(true);
    GameManager::Instance()->LevelRoot = level;

    GameObject* car = GameObject::Create("car");
    auto* body = car->AddComponent<engine::CapsuleCollider>();
    body->radius = 1;
    body->height = 4;
    auto* control = car->AddComponent<BikeControl>();
    control->capsuleCollider = body;

    struct Case { float z; bool beltOn; float speed, goOn; };
    for (Case c : {Case{20, true, 30, 50}, Case{80, true, 30, 30}, Case{20, true, 60, 60}, Case{20, false, 30, 30}}) {
        car->transform()->SetPosition({1, 0.5f, c.z});
        beltObject->SetActive(c.beltOn);
        EXPECT_FLOAT_EQ(finger->GoOnSpeed(*control, c.speed), c.goOn) << "at " << c.z << (c.beltOn ? "" : ", belt off");
    }
}

TEST_F(AutoplayRollerTest, AFasterVehicleMeetsTheRollerWhereItIsOnItsWayTo) {
    // A roller waiting half a second at x = -5, then crossing to x = 5 in 2 s.
    GameObject* go = GameObject::Create("roller");
    go->SetActive(false);
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->size = {1, 1, 1};
    auto* roller = go->AddComponent<MonoLineRollingTrap>();
    roller->root = roller->transform();
    roller->roundGap = 0.5f;
    roller->oneRoundTime = 2;
    roller->array = {Vector3(-5, 0.5f, 0), Vector3(5, 0.5f, 0), Vector3(-5, 0.5f, 0)};
    go->transform()->SetPosition(roller->array[0]);
    go->SetActive(true);
    engine::Runtime::Step(0.01);
    const AutoplayFinger::PlacedCollider placed{roller, box, 0, {}, Vector3::right(), Vector3::up(), {-6, 6}};

    // At 10 m/s the vehicle 3 m left of the line is there in 2 s, the roller long past it; twice as fast,
    // it is there in 1 s, with the roller on its line.
    const AutoplayFinger::Span braking{1.5f, 3.5f, 2, 0.5f, &placed};
    struct Case { float x, goOn; bool meets; };
    for (Case c : {Case{-3, 10, false}, Case{-3, 20, true}, Case{2.5f, 10, true}, Case{4.9f, 20, false}})
        EXPECT_EQ(AutoplayFinger::InTheWay(braking, c.x, 10, c.goOn), c.meets) << c.x << " going on at " << c.goOn;
}

}  // namespace
