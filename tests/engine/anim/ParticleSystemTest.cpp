/*
 * Steps particle systems frame by frame and checks how many particles live, where they are and how
 * fast they move. The tests begin with a system from the System helper, stopped and empty, and
 * then set its modules and call Play or Emit. A frame lasts 0.125 s, so at the helper's 100
 * particles per second a frame brings 12.5, and the half is carried over: 12 after one frame, 25
 * after two, 50 after four. Most of the expected counts follow from this and the 1 s lifetime.
 */
#include "AnimFixture.h"
#include "engine/anim/particles/ParticleSystem.h"
#include "engine/anim/particles/ParticleSystemForceField.h"
#include "engine/core/Transform.h"

using namespace engine;

namespace {

class ParticleSystemTest : public AnimTest {
protected:
    // A stopped system that does not start by itself: rate 100/s, lifetime 1 s.
    ParticleSystem* System(const char* name, Transform* parent = nullptr) {
        GameObject* o = GameObject::Create(name, parent);
        ParticleSystem* ps = o->AddComponent<ParticleSystem>();
        // Adding the component is enough to start it, which is why it must be stopped and cleared
        // before a test can count from zero.
        EXPECT_TRUE(ps->isPlaying());  // enabled with playOnAwake
        // The false keeps the call to this system and leaves those below it alone.
        ps->Stop(false, ParticleSystemStopBehavior::StopEmittingAndClear);
        ps->main.playOnAwake = false;
        ps->main.startLifetime = 1.0f;
        ps->emission.rateOverTime = 100.0f;
        return ps;
    }
};

}  // namespace

TEST_F(ParticleSystemTest, EmitsByRateUpToTheCapAndOnlyWhilePlaying) {
    ParticleSystem* ps = System("sparks");
    // Stopped, so half a second passes without a particle.
    Frames(4);
    EXPECT_EQ(ps->particleCount(), 0);
    ps->Play();
    Frames(4);  // 0.5 s
    EXPECT_EQ(ps->particleCount(), 50);
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_TRUE(ps->isEmitting());

    ps->main.maxParticles = 60;
    // Another 0.5 s at this rate would bring the count towards 100, but the cap raised no further
    // than 60 holds it.
    Frames(4);
    EXPECT_EQ(ps->particleCount(), 60);
}

TEST_F(ParticleSystemTest, StoppedParticlesStopEmittingAndDieOutAtTheEndOfTheirLifetime) {
    ParticleSystem* ps = System("flame");
    ps->Play();
    Frames(4);
    ps->Stop();
    EXPECT_FALSE(ps->isPlaying());
    // Three conditions to keep apart: no longer playing as soon as Stop is called, but stopped
    // only once the last particle is gone.
    EXPECT_FALSE(ps->isStopped());  // its particles still live
    const int left = ps->particleCount();
    Frames(5);  // the first frame's particles reach their 1 s
    EXPECT_GT(ps->particleCount(), 0);
    EXPECT_LT(ps->particleCount(), left);
    // 1.5 s since Play. The last particles were emitted by 0.5 s and live for 1 s, so none can be
    // left.
    Frames(3);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_TRUE(ps->isStopped());

    ps->Play();
    Frames(1);
    ps->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleSystemTest, ANonLoopingSystemEmitsForItsDurationAndStopsOnceItsParticlesAreGone) {
    ParticleSystem* ps = System("burst");
    ps->main.loop = false;
    ps->main.duration = 0.5f;
    // With no steady rate the counts come from the bursts alone, given as time and number.
    ps->emission.rateOverTime = 0.0f;
    ps->emission.bursts = {{0.0f, 10}, {0.25f, 5}};
    ps->Play();
    Frames(1);
    EXPECT_EQ(ps->particleCount(), 10);
    // 0.5 s, the whole duration: the burst at 0.25 s has added its 5, and emission is over.
    Frames(3);
    EXPECT_EQ(ps->particleCount(), 15);
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->isPlaying());  // until its particles are gone
    // 1.5 s in all. The second burst's particles died at 1.25 s, and the system stopped with them.
    Frames(8);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleSystemTest, PlayAndStopReachTheActiveSystemsBelow) {
    ParticleSystem* root = System("nos");
    ParticleSystem* child = System("glow", root->transform());
    ParticleSystem* hidden = System("hidden", root->transform());
    // An inactive object is passed over when Play goes down the tree.
    hidden->gameObject()->SetActive(false);
    root->Play();
    EXPECT_TRUE(child->isPlaying());
    EXPECT_FALSE(hidden->isPlaying());
    // With false, both calls touch the root alone, so the child started above keeps playing. The
    // plain Stop that follows does reach it.
    root->Play(false);
    root->Stop(false);
    EXPECT_TRUE(child->isPlaying());
    root->Stop();
    EXPECT_FALSE(child->isPlaying());
}

TEST_F(ParticleSystemTest, SimulateRestartsPausedAndPlayGoesOnFromThere) {
    ParticleSystem* ps = System("flame");
    ps->Play();
    Frames(4);
    // Advances by no time but restarts, which clears the 50 particles, sets the clock to 0 and
    // leaves the system paused, so the two frames below add nothing.
    ps->Simulate(0.0f, true, true);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_TRUE(ps->isPaused());
    EXPECT_FLOAT_EQ(ps->time(), 0.0f);
    Frames(2);
    EXPECT_EQ(ps->particleCount(), 0);
    ps->Play();
    // Counts from the restart: 0.25 s gives 25, with nothing carried over from before it.
    Frames(2);
    EXPECT_EQ(ps->particleCount(), 25);
}

TEST_F(ParticleSystemTest, StartValuesAndTheShapeScalePlaceAndColourTheParticles) {
    ParticleSystem* ps = System("lines");
    ps->main.startSize = 0.02f;
    // Without a start speed the particles stay where they were emitted, so their positions show
    // the shape alone.
    ps->main.startSpeed = 0.0f;
    const Color a(1, 1, 1, 0.7f), b(0.7f, 0.7f, 0.7f, 0.7f);
    ps->main.startColor = MinMaxGradient(a, b);
    // In world space the positions include the system's own place, which is why 100 is subtracted
    // below. The box of 20 reaches 10 to either side.
    ps->main.simulationSpace = ParticleSystemSimulationSpace::World;
    ps->shape.shapeType = ParticleSystemShapeType::Box;
    ps->shape.scale = {20, 20, 20};
    ps->transform()->SetPosition({100, 0, 0});
    ps->Play();
    Frames(4);
    ASSERT_EQ(ps->particleCount(), 50);
    bool spread = false;
    for (const Particle& p : ps->particles()) {
        EXPECT_FLOAT_EQ(p.startSize, 0.02f);
        EXPECT_GE(p.startColor.r, 0.7f);
        EXPECT_LE(p.startColor.r, 1.0f);
        EXPECT_FLOAT_EQ(p.startColor.a, 0.7f);
        EXPECT_LE(std::abs(p.position.x - 100.0f), 10.0f);
        EXPECT_LE(std::abs(p.position.y), 10.0f);
        // The limits above would also hold if the particles all sat at the centre. At least one
        // has to lie more than 5 away, which a box with its scale ignored could not give.
        spread = spread || std::abs(p.position.x - 100.0f) > 5.0f;
    }
    EXPECT_TRUE(spread);
}

TEST_F(ParticleSystemTest, ParticlesCanBeReadMovedAndWrittenBack) {
    ParticleSystem* ps = System("lines");
    ps->main.startSpeed = 0.0f;
    ps->main.maxParticles = 20;
    ps->Play();
    Frames(1);
    std::vector<Particle> buffer(ps->main.maxParticles);
    const int n = ps->GetParticles(buffer);
    // 12.5 are due after one frame, and only whole particles are emitted.
    ASSERT_EQ(n, 12);
    for (int i = 0; i < n; ++i) buffer[i].position = {5, 0, 0};
    // The buffer has room for 20, so the count is passed to keep its unused entries from becoming
    // particles.
    ps->SetParticles(buffer, n);
    EXPECT_EQ(ps->particleCount(), 12);
    EXPECT_FLOAT_EQ(ps->particles()[3].position.x, 5.0f);
    std::vector<Particle> small(4);
    // A buffer smaller than the list takes what fits, and the return value is the number written.
    EXPECT_EQ(ps->GetParticles(small), 4);
}

// The dead go whether they are the oldest, at the front, or scattered among the living, and the living keep
// their order.
TEST_F(ParticleSystemTest, ParticlesDieAtTheEndOfTheirLifetimeWhereverTheyStandInTheList) {
    struct Case {
        std::vector<float> lifetimes;  // left at the start of a frame of 0.125 s
        std::vector<float> survivors;  // their places in the list
    } cases[] = {
        {{0.1f, 0.1f, 0.5f, 0.5f}, {2, 3}},
        {{0.5f, 0.1f, 0.5f, 0.1f}, {0, 2}},
        {{0.1f, 0.5f, 0.1f}, {1}},
        {{0.1f, 0.1f}, {}},
        {{0.5f, 0.5f}, {0, 1}},
    };
    ParticleSystem* ps = System("sparks");
    // The particles must not drift, because x carries each one's place in the list and is compared
    // exactly.
    ps->main.gravityModifier = 0.0f;
    for (const Case& c : cases) {
        std::vector<Particle> in;
        for (std::size_t i = 0; i < c.lifetimes.size(); ++i) {
            Particle p;
            // Marks the particle with its index, so the x values left after the frame tell both
            // who survived and in what order. With lifetimes 0.5, 0.1, 0.5, 0.1 the second and
            // fourth die and 0, 2 remain.
            p.position = {static_cast<float>(i), 0, 0};
            p.remainingLifetime = c.lifetimes[i];
            in.push_back(p);
        }
        ps->SetParticles(in);
        // The system was never played, yet particles written into it still age: 0.125 s ends those
        // with 0.1 s left and spares those with 0.5 s.
        Frames(1);
        std::vector<float> left;
        for (const Particle& p : ps->particles()) left.push_back(p.position.x);
        EXPECT_EQ(left, c.survivors) << "first lifetime " << c.lifetimes[0] << ", " << c.lifetimes.size() << " particles";
    }
}

// A shape turned between emissions sends the particles emitted after it the new way.
TEST_F(ParticleSystemTest, TheShapesTurnSendsTheParticlesEmittedAfterIt) {
    ParticleSystem* ps = System("jet");
    ps->main.startSpeed = 1.0f;
    ps->main.gravityModifier = 0.0f;
    ps->shape.shapeType = ParticleSystemShapeType::Box;
    // The box emits along its forward axis, z. A turn of 90 about y points that to the right, and
    // -90 about x points it up. The first turn comes again at the end to show that going back to
    // an earlier rotation also takes effect.
    const std::pair<Vector3, Vector3> turns[] = {
        {{0, 90, 0}, Vector3::right()},
        {{-90, 0, 0}, Vector3::up()},
        {{0, 90, 0}, Vector3::right()},
    };
    for (const auto& [rotation, way] : turns) {
        // Removes the particles sent the previous way, so the check below sees just those emitted
        // after the turn.
        ps->Clear();
        ps->shape.rotation = rotation;
        ps->Play();
        Frames(1);
        ASSERT_GT(ps->particleCount(), 0);
        for (const Particle& p : ps->particles()) {
            EXPECT_NEAR(Vector3::Distance(p.velocity, way), 0.0f, 1e-5f) << "turned " << rotation.x << ", " << rotation.y;
        }
    }
}

TEST_F(ParticleSystemTest, AnInstantiatedCopyHasTheModulesAndStartsWithoutParticles) {
    ParticleSystem* ps = System("nos_3");
    ps->main.startSize = 0.5f;
    // The helper switched this off; the copy needs it to start by itself.
    ps->main.playOnAwake = true;
    ps->Play();
    Frames(2);
    ParticleSystem* copy = Object::Instantiate(*ps);
    EXPECT_FLOAT_EQ(copy->main.startSize.constant, 0.5f);
    EXPECT_FLOAT_EQ(copy->emission.rateOverTime.constant, 100.0f);
    EXPECT_EQ(copy->particleCount(), 0);
    EXPECT_TRUE(copy->isPlaying());  // playOnAwake
    // The copy counts from its own start, 25 after 0.25 s, while the original, two frames ahead,
    // has 50.
    Frames(2);
    EXPECT_EQ(copy->particleCount(), 25);
    EXPECT_EQ(ps->particleCount(), 50);
}

TEST_F(ParticleSystemTest, AForceFieldPullsAndSlowsTheParticlesInsideItsRangeOnly) {
    // One particle at rest at x (local space: the field acts in world space all the same).
    auto still = [this](const char* name, float x) {
        ParticleSystem* s = System(name);
        s->main.startSpeed = 0.0f;
        s->main.startLifetime = 10.0f;
        s->main.gravityModifier = 0.0f;
        // With the shape off the particle appears at the system's own position, and with emission
        // off the single Emit below is the one source, so index 0 is that particle.
        s->shape.enabled = false;
        s->emission.enabled = false;
        s->transform()->SetPosition({x, 0, 0});
        s->Play();
        s->Emit(1);
        return s;
    };
    ParticleSystem* ps = still("sparks", 10);
    ParticleSystem* far = still("far", 20);

    auto* field = GameObject::Create("forceField")->AddComponent<ParticleSystemForceField>();
    field->transform()->SetPosition({12, 0, 0});
    // The field stands at 12: the particle at 10 is 2 away and inside the range, the one at 20 is
    // 8 away and outside.
    field->endRange = 5.0f;
    field->gravity = 8.0f;
    Frames(1);
    EXPECT_NEAR(ps->particles()[0].velocity.x, 1.0f, 1e-4f) << "pulled toward the field: 8 m/s² for 0.125 s";
    EXPECT_NEAR(ps->particles()[0].velocity.y, 0.0f, 1e-4f);
    EXPECT_EQ(far->particles()[0].velocity, Vector3::zero()) << "out of range";

    // Gravity is switched off so that drag alone acts on the speed of 1 gained above: 1 - 4 *
    // 0.125 leaves half of it.
    field->gravity = 0.0f;
    field->drag = 4.0f;  // half the speed goes in 0.125 s
    Frames(1);
    EXPECT_NEAR(ps->particles()[0].velocity.x, 0.5f, 1e-4f);

    // Drag is still set to 4, so a field that went on working would bring the speed down again
    // from 0.5.
    field->SetEnabled(false);
    Frames(1);
    EXPECT_NEAR(ps->particles()[0].velocity.x, 0.5f, 1e-4f) << "a disabled field does nothing";
}
