/*
 * Drives whole vehicles step by step and checks what a knock, a boost, a trap, a blink and a
 * teardown do to them. A test that drives lays its route first, then starts the player on it, sets
 * the input and advances time with Steps, fifty to the second; the blink test needs no route and
 * counts Frames instead. CarForSelect answers for boost, shield and blink, while BikeControl shows
 * the speed and the knock. Input, events and the vehicle manager are reached through shared
 * objects, so a test that runs more than one pass has to put them back between passes.
 */
#include "VehicleFixture.h"

#include "engine/anim/particles/ParticleSystemRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "game/world/traps/MonoRollingBallTrap.h"


namespace {

using engine::Vector3;

// Adds an AI opponent to the fixture's player, for tests that need two vehicles on one road.
class Contacts : public VehicleTest {
protected:
    // The level must already exist, so call Route first. A second call replaces the driver of the
    // first opponent.
    BikeControl* Opponent(const std::string& key, int carId, Vector3 position) {
        engine::GameObject* car = Vehicle(key, position);
        car->name = "1_AI";
        driver = RaceScene::Opponent(*car, carId, *level);
        return car->GetComponent<BikeControl>();
    }

    // Held by the fixture and not by Opponent, so that the driver is still alive while the test
    // steps.
    std::unique_ptr<RaceScene::TestDriver> driver;
};

TEST_F(Contacts, TwoVehiclesSideBySideKnockEachOtherAside) {
    Route({{0, 0, 0}, {0, 0, 1500}, {0, 0, 3000}}, {-6, 6});
    // Close enough across for their hit boxes to meet, not their bodies; the faster opponent comes up from
    // behind.
    BikeControl* player = StartPlayer("car_2000001", 2000001, {-0.45f, 0.2f, 40});
    BikeControl* opponent = Opponent("car_2000004", 2000004, {0.6f, 0.2f, 10});
    InputManager::Instance()->SetHandThrottleInput(true);
    // The ratio is a share of the 6 m half width: -0.45 / 6 = -0.075 keeps the player aimed at the
    // x it started on, so only the contact changes the gap.
    InputManager::Instance()->SetDragPointRatio(-0.45f / 6);
    bool wobbled = false;
    float gap = 0;
    for (int i = 0; i < 50 * 25 && !wobbled; ++i) {
        // Read before the step, so when the loop ends this is the last gap before the knock. The
        // loop gives up after 25 s.
        gap = opponent->transform()->position().x - player->transform()->position().x;
        Steps(1);
        wobbled = player->isPlayCarCollisionAnim;
    }
    ASSERT_TRUE(wobbled) << "the opponent came alongside and the player's body shook";
    Steps(5);
    const float pushed = opponent->transform()->position().x - player->transform()->position().x;
    // Both vehicles count here: from a gap near the starting 0.6 + 0.45 = 1.05 m, the knock should
    // leave about 3.55 m within five steps, a tenth of a second.
    EXPECT_NEAR(gap + 2.5f, pushed, 0.3f) << "the opponent was knocked off the player's side";
    Steps(10);
    EXPECT_FALSE(player->isPlayCarCollisionAnim) << "the wobble ends";
}

TEST_F(Contacts, NosSpendsAChargeAndRaisesTheTopSpeedForItsTime) {
    Route({{0, 0, 0}, {0, 0, 2500}, {0, 0, 5000}}, {-6, 6});
    BikeControl* bike = StartPlayer("car_2000001", 2000001, {0, 0.2f, 5});
    auto* root = bike->GetComponent<CarForSelect>();
    root->nosCount = 1;
    InputManager::Instance()->SetHandThrottleInput(true);
    // Twelve seconds bring the vehicle to its top speed; the later speed checks compare against
    // this value, hence the assert below.
    Steps(50 * 12);
    const float cruising = bike->speed;
    ASSERT_NEAR(215, cruising, 5);

    ASSERT_EQ(2u, root->nosFlameParticleSystemList.size()) << "a flame at each NOS point";
    // Without a material a particle renderer draws nothing: the boost would show no flame.
    auto* look = root->nosFlameParticleSystemList[0]->GetComponent<engine::ParticleSystemRenderer>();
    ASSERT_TRUE(look && look->sharedMaterial());
    EXPECT_EQ("Particles/Additive", look->sharedMaterial()->shader()->name());
    ASSERT_TRUE(root->RequestNOS());
    // The charge is taken when the boost starts, not when it ends. The refusal below therefore has
    // two possible causes, and the last line of the test checks the empty count alone.
    EXPECT_EQ(0, root->nosCount);
    EXPECT_TRUE(root->nosFlameParticleSystemList[0]->isPlaying());
    EXPECT_FALSE(root->RequestNOS()) << "one boost at a time";
    float fastest = 0;
    // The boost is followed for 5 s. The belt comes at 4 s and lasts 2.5 s, so its flame ends at
    // about 6.5 s: the check at 6 s finds the boost over and the flame on, the one at 8 s finds
    // both off.
    for (int i = 0; i < 50 * 5; ++i) {
        Steps(1);
        fastest = std::max(fastest, bike->speed);
        // A speed belt 4 s into the boost keeps the flame on past its end.
        if (i == 50 * 4) root->RequestNosBySpeedBelt(*engine::GameObject::Create("belt"), true, 2.5f);
    }
    Steps(50);
    EXPECT_FALSE(root->IsNosRunning());
    EXPECT_TRUE(root->IsNosFlameOn()) << "the belt's flame still runs";
    Steps(50 * 2);
    EXPECT_FALSE(root->IsNosFlameOn());
    EXPECT_FALSE(root->nosFlameParticleSystemList[0]->isEmitting());
    EXPECT_GT(fastest, cruising + 30) << "toward 50 km/h above the top speed";
    // Bounds the peak at 270 km/h: 215 plus the boost's 50, with 5 to spare for overshoot.
    EXPECT_LT(fastest, 215 + 50 + 5);
    // The limit drops back with the boost, but the vehicle needs time to slow down to it.
    Steps(50 * 2);
    EXPECT_EQ(215, bike->maxSpeed);
    EXPECT_NEAR(215, bike->speed, 5) << "back to the top speed";
    EXPECT_FALSE(root->RequestNOS()) << "no charge left";
}

}  // namespace

namespace {

using engine::Vector3;

// A trap standing on the road ahead of the player.
class Traps : public VehicleTest {
protected:
    // The box is 1.6 m high and centred 0.8 m up, so it stands on the road at y = 0. It is also
    // entered in the trap's collider list by hand, since no template fills that list here.
    AbsTrapBase* Trap(float z) {
        engine::GameObject* go = engine::GameObject::Create("trap");
        go->layer = engine::LayerMask::NameToLayer("Trap");
        go->transform()->SetPosition({0, 0.8f, z});
        auto* box = go->AddComponent<engine::BoxCollider>();
        box->size = {2, 1.6f, 0.6f};
        auto* trap = go->AddComponent<MonoStayTrap>();
        trap->colliderList.push_back(box);
        return trap;
    }
    // The listener keeps a reference to the counter, so the counter must outlive every event sent
    // while it is registered.
    void Count(Event& event, int& count) {
        EventCenter::AddListener(event, {&count, [&count](const std::any&, const KTEventArgs&) { ++count; }});
    }
};

TEST_F(Traps, TheShieldBreaksATrapAndWithoutItTheTrapHitsThePlayer) {
    for (bool shield : {true, false}) {
        SCOPED_TRACE(shield ? "shield" : "no shield");
        // Clearing has to come first: done later, it would also drop the two counters registered
        // below.
        EventCode::RemoveAllListeners();
        BikeControlManager::I()->Init();
        int broken = 0, hits = 0;
        Count(EventCode::Game_ShieldHitTrap, broken);
        Count(EventCode::Game_PlayerHit, hits);
        Route({{0, 0, 0}, {0, 0, 1500}, {0, 0, 3000}}, {-6, 6});
        AbsTrapBase* trap = Trap(45);
        BikeControl* bike = StartPlayer("car_2000001", 2000001, {0, 0.2f, 5});
        bike->GetComponent<CarForSelect>()->SetShieldOpen(shield);
        InputManager::Instance()->SetHandThrottleInput(true);
        Steps(50 * 4);
        // The trap stands at z = 45. With the shield the vehicle must get past it, beyond 50;
        // without, the hit may hold it back, so 30 is enough.
        EXPECT_GT(bike->transform()->position().z, shield ? 50.0f : 30.0f) << "drove on to the trap";
        EXPECT_EQ(shield ? 1 : 0, broken);
        EXPECT_EQ(shield, hits == 0) << hits << " hits";
        // A broken trap is switched off, while one that hit the player stays active.
        EXPECT_EQ(!shield, trap->gameObject()->activeSelf());
        // Destroyed at once and not at the end of a frame, because the next pass builds its own
        // vehicle, trap and level without a frame in between.
        engine::Object::DestroyImmediate(bike->gameObject());
        engine::Object::DestroyImmediate(trap->gameObject());
        engine::Object::DestroyImmediate(level);
        InputManager::Instance()->SetHandThrottleInput(false);
        EventCenter::SendEvent(this, EventCode::Asset_ReleaseCurrentLevel);
    }
}

}  // namespace

namespace {

using Blink = VehicleTest;

TEST_F(Blink, TheBodyBlinksForTwoSecondsOnItsBlinkingLayerAndComesBackWhole) {
    engine::GameObject* car = Vehicle("car_2000004", {0, 0.2f, 0});
    auto* root = car->GetComponent<CarForSelect>();
    engine::Transform* body = car->transform()->Find("solid_group/car_collider");
    engine::Transform* wheel = car->transform()->Find("solid_group/Wheel Colliders/FR");
    engine::GameObject* hitBox = car->transform()->Find("solid_group/hit_between_car")->gameObject();
    auto* paint = car->transform()->Find("lean_group/lean_group_1/body")->gameObject()->GetComponent<engine::Renderer>();
    ASSERT_NE(nullptr, paint);
    root->ShowBlinkEffect();
    const int blinking = engine::LayerMask::NameToLayer("CarBlinking");
    EXPECT_EQ(blinking, body->gameObject()->layer);
    EXPECT_EQ(blinking, wheel->gameObject()->layer) << "every wheel collider below";
    EXPECT_FALSE(hitBox->activeSelf());
    // Sampled once a frame. More than 20 of the 100 frames must fall on each side, so a body that
    // merely vanishes or never blinks fails, without tying the test to an exact rhythm.
    int shown = 0, hidden = 0;
    for (int i = 0; i < 100; ++i) {  // 2 s
        Frames(1, 0.02);
        (paint->enabled() ? shown : hidden)++;
    }
    EXPECT_GT(shown, 20);
    EXPECT_GT(hidden, 20);
    // Two frames beyond the 2 s, so that the end of the blink has surely been handled before the
    // layers and the hit box are checked.
    Frames(2, 0.02);
    EXPECT_TRUE(paint->enabled());
    EXPECT_EQ(engine::LayerMask::NameToLayer("carbody"), body->gameObject()->layer);
    EXPECT_EQ(engine::LayerMask::NameToLayer("Wheel"), wheel->gameObject()->layer);
    EXPECT_TRUE(hitBox->activeSelf());
}

}  // namespace

namespace {

using Teardown = VehicleTest;

TEST_F(Teardown, SelfDestroyEndsTheBoostCleansUpLastPushedFirstAndGoes) {
    // Writes its id to a shared log when cleaned up, which makes the order of the calls visible.
    // The log is held by reference and must outlive it.
    struct Live : iCleanUp {
        Live(std::vector<int>& log, int id) : log(log), id(id) {}
        void CleanUp() override { log.push_back(id); }
        std::vector<int>& log;
        int id;
    };
    std::vector<int> log;
    Live first(log, 1), second(log, 2);
    Route({{0, 0, 0}, {0, 0, 1000}}, {-6, 6});
    BikeControl* bike = StartPlayer("car_2000005", 2000005, {0, 0.2f, 5});
    auto* root = bike->GetComponent<CarForSelect>();
    root->nosCount = 1;
    ASSERT_TRUE(root->RequestNOS());
    root->ADDiLive(&first);
    root->ADDiLive(&second);
    // A Ref turns false once its object is destroyed, so it can still be asked after the frame,
    // where a plain pointer would dangle.
    engine::Ref<engine::GameObject> car = bike->gameObject();
    root->SelfDestroy(true);
    EXPECT_FALSE(root->IsNosRunning());
    // Template 2000005 is the fifth vehicle: 215 + 4 × 15 = 275 km/h. Were the boost left in, this
    // would read 325.
    EXPECT_EQ(275, bike->maxSpeed) << "the boost's 50 km/h taken back";
    EXPECT_EQ((std::vector<int>{2, 1}), log);
    Frames(1);
    EXPECT_FALSE(car) << "destroyed at the end of the frame";
}

}  // namespace
