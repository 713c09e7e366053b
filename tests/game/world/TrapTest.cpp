/*
 * Runs the traps on simulated time and checks where they are, whether they can be hit and when
 * they vanish. Most tests build a trap from bare objects, configure it while it is inactive, wake
 * it and then step the runtime in 10 ms frames to chosen moments. Time is shared within a test, so
 * a trap made later starts its own timing at that point while earlier ones keep running. The last
 * test instead drives a real vehicle with its shield up into a barrier, in 50 physics steps a
 * second.
 */
#include <cmath>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Runtime.h"
#include "engine/core/Tags.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "game/frame/managers/MonoAssist.h"
#include "game/vehicle/BikeControlManager.h"
#include "game/vehicle/VehicleFixture.h"
#include "game/world/traps/MonoLineRollingTrap.h"
#include "game/world/traps/MonoLurkerTrap.h"
#include "game/world/traps/MonoMoveUpAndDownTrap.h"
#include "game/world/traps/MonoPendulumTrap.h"
#include "game/world/traps/MonoPushTrap.h"
#include "game/world/traps/MonoRollingBallTrap.h"
#include "game/world/traps/MonoSelfRotateTrap.h"
#include "game/world/traps/MonoSmashHammerTrap.h"
#include "game/world/traps/MonoTrapFragmentation.h"
#include "game/world/traps/MonoTriggerActiveTrap.h"
#include "support/IsolatedTest.h"

using namespace engine;

namespace {

class TrapTest : public IsolatedTest {
protected:
    void SetUp() override {
        IsolatedTest::SetUp();
        MonoAssist::Instance();
    }
    // Built inactive so its fields are in place when it wakes; `children` names child objects to make first.
    template <class T>
    static T* Make(auto&& configure, std::initializer_list<const char*> children = {}) {
        GameObject* go = GameObject::Create("trap");
        go->SetActive(false);
        // Paths are made in the order given, so a parent has to come before its child:
        // "rotatePoint/hammer" is split at the last slash, and "rotatePoint" must already exist to
        // be found.
        for (const char* path : children) {
            Transform* parent = go->transform();
            std::string p = path;
            if (auto slash = p.rfind('/'); slash != std::string::npos) {
                parent = go->transform()->Find(p.substr(0, slash));
                p = p.substr(slash + 1);
            }
            GameObject::Create(p, parent);
        }
        T* c = go->AddComponent<T>();
        // Runs after the children exist, so it can look them up by name, and before the trap
        // wakes, so waking sees the finished settings.
        configure(*c);
        go->SetActive(true);
        return c;
    }
    // Seconds of game time in 10 ms frames.
    static void Seconds(float s) {
        // Rounded rather than truncated, because a float quotient landing just below a whole
        // number would otherwise lose a frame; 0.75 s becomes 75 frames.
        const int n = static_cast<int>(std::lround(s / 0.01f));
        for (int i = 0; i < n; ++i) Runtime::Step(0.01);
    }
};

TEST_F(TrapTest, TheLevelGateDecidesOnceWhetherATrapIsThere) {
    // No save: the level count is 0.
    struct Case { int minOpenLevel; bool activeInTemplate; bool present; };
    // With a level count of 0, a minimum of 0 lets the trap stay and a minimum of 3 removes it.
    // The third case meets the minimum but is never activated, so it neither appears nor sets up
    // its motion.
    for (Case c : {Case{0, true, true}, Case{3, true, false}, Case{0, false, false}}) {
        GameObject* go = GameObject::Create("trap");
        go->SetActive(false);
        auto* trap = go->AddComponent<MonoStayTrap>();
        trap->minOpenLevel = c.minOpenLevel;
        if (c.activeInTemplate) go->SetActive(true);
        EXPECT_EQ(go->activeSelf(), c.present) << c.minOpenLevel;
        EXPECT_EQ(trap->IsInitTween(), c.present);
    }
}

TEST_F(TrapTest, AShieldHitBurstsFragmentsAtTheHitPointThatGoAfterFiveSeconds) {
    // The fragment template: two pieces.
    GameObject* source = GameObject::Create("fragments");
    source->SetActive(false);
    auto* effect = source->AddComponent<MonoTrapFragmentation>();
    for (int i = 0; i < 2; ++i) {
        GameObject* piece = GameObject::Create("piece", source->transform());
        piece->AddComponent<BoxCollider>()->size = {0.3f, 0.3f, 0.3f};
        auto* body = piece->AddComponent<Rigidbody>();
        body->useGravity = false;
        // Both lists are filled by hand in the same order, so an index means the same piece in
        // each.
        effect->rigidBodyList.emplace_back(body);
        effect->meshRendererList.emplace_back(piece->AddComponent<MeshRenderer>());
    }
    BikeControlManager::I()->trapFragmentation = source;

    auto material = std::make_shared<Material>("Lit");
    auto* trap = Make<MonoStayTrap>([&](MonoStayTrap& t) {
        t.scale_fragmentation = {2, 2, 2};
        t.material_fragmentation = material;
    });
    const Vector3 hit{3, 1, 40};
    trap->Hit(hit, {0, 0, 30}, {0, 0, 10});  // the player at 20 m/s: half of it
    EXPECT_FALSE(trap->gameObject()->activeSelf());
    MonoTrapFragmentation* burst = nullptr;
    // The template carries the same component, so it has to be skipped to find the copy made by
    // the hit.
    for (auto* f : Object::FindObjectsOfType<MonoTrapFragmentation>())
        if (f != effect) burst = f;
    ASSERT_NE(burst, nullptr);
    EXPECT_EQ(burst->transform()->position(), hit);
    EXPECT_EQ(burst->transform()->localScale(), Vector3(2, 2, 2));
    EXPECT_EQ(burst->meshRendererList[0]->sharedMaterial(), material);
    Runtime::Step(Time::fixedDeltaTime());
    // 50 v as acceleration for one step: 1000 m/s² × 0.02 s.
    EXPECT_NEAR(burst->rigidBodyList[1]->velocity().z, 20.0f, 0.5f);
    // The reference turns false once the object is destroyed. One physics step has already passed,
    // so the checks fall at about 4.92 s and 5.12 s, on either side of the five seconds.
    Ref<GameObject> alive(burst->gameObject());
    Seconds(4.9f);
    EXPECT_TRUE(alive);
    Seconds(0.2f);
    EXPECT_FALSE(alive);

    // Without the template the trap still goes.
    BikeControlManager::I()->trapFragmentation = nullptr;
    auto* second = Make<MonoStayTrap>([](MonoStayTrap&) {});
    second->Hit(hit, {}, {});
    EXPECT_FALSE(second->gameObject()->activeSelf());
}

TEST_F(TrapTest, SpikesAreBreakableOnlyWhileUpAndTheirLoopIsBuiltOnce) {
    // One cycle lasts 1.4 s: down for 0.5, rising for 0.2, up for 0.5 and sinking for 0.2. The
    // checks at 0.4 s and 0.7 s fall before the rise and at its end.
    auto* lurker = Make<MonoLurkerTrap>(
        [](MonoLurkerTrap& t) {
            t.gapTime = 0.5f;
            t.goUpTime = 0.2f;
            t.stayTopTime = 0.5f;
            t.goDownTime = 0.2f;
        },
        {"stabs"});
    // Puts the spikes at the sunk height that the last check expects them to return to. This comes
    // after waking but well before the first rise at 0.5 s.
    lurker->transform()->Find("stabs")->SetLocalPosition({0, -1.04f, 0});
    EXPECT_FALSE(lurker->isAllowHit);
    Seconds(0.4f);
    EXPECT_FALSE(lurker->isAllowHit);
    Seconds(0.3f);  // risen by 0.7 s
    EXPECT_TRUE(lurker->isAllowHit);
    EXPECT_NEAR(lurker->lurker->localPosition().y, 0.444f, 1e-3f);
    lurker->gameObject()->SetActive(false);
    lurker->gameObject()->SetActive(true);
    // This is 1.45 s after the start. A second loop begun by the reactivation at 0.7 s would be
    // 0.75 s old by now, with the spikes up and breakable, so both checks below would fail.
    Seconds(0.75f);  // sunk by 1.4 s, the next rise not yet begun: the same loop carried on
    EXPECT_FALSE(lurker->isAllowHit);
    EXPECT_NEAR(lurker->lurker->localPosition().y, -1.04f, 1e-3f);

    auto* block = Make<MonoMoveUpAndDownTrap>([](MonoMoveUpAndDownTrap& t) {
        t.moveRoot = t.transform();
        t.moveToHighTime = 0.1f;
        t.moveToLowTime = 0.1f;
    });
    // Sampled for 0.25 s, longer than one rise and one fall together, so a block that became
    // breakable while moving or at the top would be noticed.
    for (int i = 0; i < 5; ++i) {
        Seconds(0.05f);
        EXPECT_FALSE(block->isAllowHit);
    }
}

TEST_F(TrapTest, ThePusherAndTheHammerKeepTheirTimings) {
    auto* push = Make<MonoPushTrap>(
        [](MonoPushTrap& t) {
            t.plan = t.transform()->Find("plan")->gameObject();
            t.bar = t.transform()->Find("bar")->gameObject();
        },
        {"plan", "bar"});
    Transform* plate = push->plan->transform();
    Transform* bar = push->bar->transform();
    struct Sample { float at; float plateZ; float barZ; };
    float now = 0;
    // Sample times count from the trap's start, so each pass steps only the difference: 0.99 s,
    // then 0.31, 0.3 and 0.5. The equal values at 1.3 and 1.6 s show that the pusher holds at full
    // reach before drawing back.
    for (Sample s : {Sample{0.99f, 0, 1}, Sample{1.3f, 3, 9}, Sample{1.6f, 3, 9}, Sample{2.1f, 0.5f, 1.5f}}) {
        Seconds(s.at - now);
        now = s.at;
        EXPECT_NEAR(plate->localPosition().z, s.plateZ, 1e-2f) << s.at;
        EXPECT_NEAR(bar->localScale().z, s.barZ, 1e-2f) << s.at;
    }

    // Nothing is configured, so the timings checked here are the component's defaults, counted
    // from this line and not from the pusher's start.
    auto* hammer = Make<MonoSmashHammerTrap>([](MonoSmashHammerTrap&) {}, {"rotatePoint", "rotatePoint/hammer"});
    ASSERT_TRUE(hammer->hammer);
    auto angle = [&] { return hammer->rotatePoint->localEulerAngles().z; };
    Seconds(0.99f);
    EXPECT_NEAR(angle(), 0, 0.1f);
    // The hammer is down at 1.3 s, still down at 1.5 s and upright again at 1.8 s.
    Seconds(0.31f);
    EXPECT_NEAR(angle(), 90, 0.1f);
    Seconds(0.2f);
    EXPECT_NEAR(angle(), 90, 0.1f);
    Seconds(0.3f);
    // Folds a full turn to zero, so an angle reported as 360 passes as upright too.
    EXPECT_NEAR(std::fmod(angle() + 360, 360.0f), 0, 0.1f);
}

TEST_F(TrapTest, SwingingAndTurningTrapsTurnAtTheirRates) {
    auto* pendulum = Make<MonoPendulumTrap>([](MonoPendulumTrap& t) {
        t.root = t.transform();
        // The starting tilt sets the width of the swing: from 30 degrees it reaches -30 after one
        // second and is back after two.
        t.transform()->SetLocalEulerAngles({0, 0, 30});
        t.time = 1;
    });
    Seconds(1);
    // Adding 360 before taking the remainder makes -30 and 330 read the same, whichever way the
    // angle is reported.
    EXPECT_NEAR(std::fmod(pendulum->transform()->localEulerAngles().z + 360, 360.0f), 330, 0.5f);  // -30
    Seconds(1);
    EXPECT_NEAR(pendulum->transform()->localEulerAngles().z, 30, 0.5f);

    auto* bar = Make<MonoSelfRotateTrap>([](MonoSelfRotateTrap& t) { t.rotateAxis = RotateAxis::Up; });
    auto* hammer = Make<MonoSelfRotateHammerTrap>([](MonoSelfRotateHammerTrap&) {});
    Seconds(1);
    EXPECT_NEAR(bar->transform()->eulerAngles().y, 10, 0.2f);
    // Measured as the total angle away from no rotation, so the check holds whatever axis the
    // hammer turns about.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), hammer->transform()->rotation()), 72, 0.5f);
    hammer->KillAnim();
    const Quaternion stopped = hammer->transform()->rotation();
    // At 72 degrees a second a hammer still turning would move another 36 degrees in this time, so
    // exact equality shows that it stopped.
    Seconds(0.5f);
    EXPECT_EQ(hammer->transform()->rotation(), stopped);

    auto* roller = Make<MonoLineRollingTrap>([](MonoLineRollingTrap& t) {
        t.root = t.transform();
        t.rotateSpeed = 2;
        t.oneRoundTime = 1.5f;
        t.array = {Vector3(-5, 0, 0), Vector3(5, 0, 0), Vector3()};
    });
    // Half of the 1.5 s trip. The roller stands at x = 0 and heads for 5, so it is at 2.5; had it
    // set out from the first entry, -5, it would be at 0.
    Seconds(0.75f);
    EXPECT_NEAR(roller->transform()->position().x, 2.5f, 0.1f);  // halfway from where it stood to the far end
}

// The autoplay finger steers round a roller where it will be when the vehicle gets there: the place it reckons
// for a while ahead is the one the roller gets to, waiting at each end of its line and crossing back.
TEST_F(TrapTest, ARollersPlaceAheadIsWhereItGetsToRunningOn) {
    auto* roller = Make<MonoLineRollingTrap>([](MonoLineRollingTrap& t) {
        t.root = t.transform();
        t.firstDelay = 0.2f;
        t.roundGap = 0.5f;
        t.oneRoundTime = 2;
        t.array = {Vector3(-4, 0, 0), Vector3(4, 0, 0), Vector3(-4, 0, 0)};
    });
    EXPECT_EQ(roller->PositionIn(1), roller->transform()->position()) << "not started: where it stands";
    // Past the 0.2 s delay, so the roller is 0.1 s into its first crossing when the predictions
    // are made.
    Seconds(0.3f);
    // Chosen to land in different stretches of the motion. The first crossing ends at 2.2 s, so
    // 2.3 s ahead (2.6 s) falls in the wait at the end and 2.6 s ahead (2.9 s) in the crossing
    // back.
    const float ahead[] = {0.1f, 1.2f, 2.3f, 2.6f, 3.5f, 4.9f, 6.0f};
    std::vector<float> reckoned;
    // Every prediction is made from the same moment, before any stepping; made inside the loop
    // below, each would start from a roller that had already moved on.
    for (float t : ahead) reckoned.push_back(roller->PositionIn(t).x);
    float at = 0;
    for (std::size_t i = 0; i < std::size(ahead); ++i) {
        Seconds(ahead[i] - at);
        at = ahead[i];
        EXPECT_NEAR(reckoned[i], roller->transform()->position().x, 0.05f) << ahead[i] << " s ahead";
    }
}

TEST_F(TrapTest, AnyCrossingSchedulesTheSwitchOffButOnlyAVehicleSwitchesOn) {
    GameObject* go = GameObject::Create("switch");
    go->SetActive(false);
    auto* trigger = go->AddComponent<BoxCollider>();
    trigger->isTrigger = true;
    GameObject* blade = GameObject::Create("blade");
    auto* solid = blade->AddComponent<BoxCollider>();
    auto* active = go->AddComponent<MonoTriggerActiveTrap>();
    // Listed before the switch wakes, because the blade's collider is expected to be off as soon
    // as it has.
    active->TriggerActiveColliderArray.emplace_back(solid);
    go->SetActive(true);
    EXPECT_FALSE(solid->enabled());

    GameObject* other = GameObject::Create("other");
    auto* otherBox = other->AddComponent<BoxCollider>();
    // The handler is called directly, so no physics step is needed and no time passes between the
    // two crossings.
    active->OnTriggerEnter(*otherBox);
    EXPECT_FALSE(solid->enabled());
    // An untagged object leaves the blade off, yet the switch-off is already pending.
    EXPECT_TRUE(active->IsInvoking(MonoTriggerActiveTrap::UnDoTriggerMethod));

    // The tag is registered before an object is given it.
    Tags::Add("Car");
    other->SetTag("Car");
    active->OnTriggerEnter(*otherBox);
    EXPECT_TRUE(solid->enabled());
    // Nothing crosses again, so the pending switch-off is what turns the blade off within this
    // time.
    Seconds(3.05f);
    EXPECT_FALSE(solid->enabled());
}

}  // namespace

namespace {

using ShieldDrive = VehicleTest;

// The player's shield meets a barrier on the road: the barrier goes and the game's fragment template bursts
// where it was hit, its pieces falling, and is gone five seconds later.
TEST_F(ShieldDrive, TheShieldShattersATrapIntoFragmentsThatFallAndVanish) {
    Route({{0, 0, 0}, {0, 0, 1500}, {0, 0, 3000}}, {-6, 6});
    engine::GameObject* go = engine::GameObject::Create("barrier");
    go->layer = engine::LayerMask::NameToLayer("Trap");
    go->transform()->SetPosition({0, 0.8f, 45});
    auto* box = go->AddComponent<engine::BoxCollider>();
    // Centred at a height of 0.8 and 1.6 tall, the barrier stands exactly on the road; its near
    // face is at z = 44.7, about 40 m ahead of the vehicle's start.
    box->size = {4, 1.6f, 0.6f};
    auto* trap = go->AddComponent<MonoStayTrap>();
    trap->colliderList.emplace_back(box);
    BikeControl* bike = StartPlayer("car_2000004", 2000004, {0, 0.2f, 5});
    bike->GetComponent<CarForSelect>()->SetShieldOpen(true);
    InputManager::Instance()->SetHandThrottleInput(true);
    MonoTrapFragmentation* burst = nullptr;
    // Stops at the first step that shows a burst, so the position and lifetime checks below start
    // close to the hit. Without one it gives up after 200 steps, or four seconds.
    for (int i = 0; i < 50 * 4 && !burst; ++i) {
        Steps(1);
        burst = engine::Object::FindObjectOfType<MonoTrapFragmentation>();
    }
    ASSERT_TRUE(BikeControlManager::I()->trapFragmentation) << "the fragment template loaded";
    ASSERT_TRUE(burst) << "shattered";
    EXPECT_FALSE(go->activeSelf());
    EXPECT_NEAR(burst->transform()->position().z, 45, 1.5f) << "where the shield touched it";
    // Ten pieces show that the game's own template was used, not a hand-built one like the pair in
    // the earlier test.
    EXPECT_EQ(burst->rigidBodyList.size(), 10u);
    const float startY = burst->rigidBodyList[0]->transform()->position().y;
    engine::Ref<engine::GameObject> alive(burst->gameObject());
    Steps(50);
    EXPECT_LT(burst->rigidBodyList[0]->transform()->position().y, startY) << "the pieces fall";
    // With the 50 steps above this makes 255, or 5.1 s since the burst was found, just past its
    // five-second life.
    Steps(50 * 4 + 5);
    EXPECT_FALSE(alive) << "gone five seconds after the hit";
}

}  // namespace
