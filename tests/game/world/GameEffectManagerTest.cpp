/*
 * Checks the screen effects tied to the player's speed and to belt hits: the radial blur, the
 * speed lines and the bloom pulse with its drop in render scale. The fixture builds the manager
 * and a vehicle by hand; the tests send events, advance time in 0.02 s frames and read the
 * results. Blur and lines are expected only after the register event, and the tests set the device
 * tier before sending it.
 */
#include <cmath>

#include "engine/anim/particles/ParticleSystem.h"
#include "engine/anim/particles/ParticleSystemRenderer.h"
#include "engine/render/QualitySettings.h"
#include "game/frame/events/EventCenter.h"
#include "game/frame/events/EventCode.h"
#include "game/frame/managers/Frame.h"
#include "game/frame/managers/MonoAssist.h"
#include "game/race/GameManager.h"
#include "game/sdk/performance/DynamicResolution.h"
#include "game/sdk/performance/PerformanceTool.h"
#include "game/vehicle/BikeControl.h"
#include "game/vehicle/BikeControlManager.h"
#include "game/vehicle/CarForSelect.h"
#include "game/world/effects/GameEffectManager.h"
#include "game/world/effects/RadialBlur.h"
#include "support/RenderTest.h"

using namespace engine;

namespace {

// The race scene's effect manager with the player's vehicle: a controller whose speed the test sets and a
// speed-lines particle system under its vehicle root.
class GameEffectManagerTest : public RenderTest {
protected:
    // Sets the high tier and the quality level before the manager and vehicle exist, then runs one
    // frame with everything wired up. Registering the vehicle is left to the tests, since the
    // state before it is checked too.
    void SetUp() override {
        RenderTest::SetUp();
        PerformanceTool::currentFpsLevel = FpsLevel::High;
        QualitySettings::SetQualityLevel(2);
        MonoAssist::Instance();
        GameObject::Create("DynamicResolution")->AddComponent<DynamicResolution>();
        GameObject* effects = GameObject::Create("GameEffectManager");
        volume = effects->AddComponent<PostProcessVolume>();
        // Starts at 0, so that a weight above it can only come from a pulse.
        volume->weight = 0;
        volume->profile = std::make_shared<VolumeProfile>();
        manager = effects->AddComponent<GameEffectManager>();
        manager->volumeBloom = volume;

        GameObject* root = GameObject::Create("car");
        car = root->AddComponent<CarForSelect>();
        GameObject* lines = GameObject::Create("speedLines", root->transform());
        // Made inactive before its components are added, so the lines do not start by themselves;
        // registering the vehicle switches them on.
        lines->SetActive(false);
        lines->AddComponent<ParticleSystem>();
        lines->AddComponent<ParticleSystemRenderer>();
        lines->AddComponent<SpeedLines>();
        car->speedLines = lines;
        bike = GameObject::Create("bike")->AddComponent<BikeControl>();
        GameManager::Instance()->CurrentCarList = {car};
        BikeControlManager::I()->bikeControl = bike;
        Frames(1, 0.02);
    }
    RadialBlur& Blur() { return *manager->Blur(); }
    // The lines are moved to the bike and switched on within this call: the tests read them
    // straight after it, with no frame between.
    void Register() { EventCenter::SendEvent(this, EventCode::Game_PlayerCarRegister, bike); }
    // Physics steps of 0.02 s, one a frame.
    static void Steps(int n) { Frames(n, 0.02); }

    PostProcessVolume* volume = nullptr;
    GameEffectManager* manager = nullptr;
    CarForSelect* car = nullptr;
    BikeControl* bike = nullptr;
};

TEST_F(GameEffectManagerTest, TheBlurWarmsUpThenFollowsTheSpeedFromOneHundredToTwoHundred) {
    ASSERT_NE(manager->Blur(), nullptr);
    EXPECT_FLOAT_EQ(Blur().mySetting.intensity, 1);  // the warm-up
    // These 0.6 s outlast the warm-up, so the zero read below comes from the missing registration.
    Steps(30);
    EXPECT_TRUE(manager->isPreheat);
    bike->speed = 180;
    Steps(10);
    EXPECT_FLOAT_EQ(Blur().mySetting.intensity, 0) << "nothing until the player's vehicle registered";

    Register();
    SpeedLines* lines = car->speedLines->GetComponent<SpeedLines>();
    EXPECT_EQ(lines->transform()->parent(), bike->transform());
    EXPECT_TRUE(lines->gameObject()->activeSelf());
    EXPECT_EQ(lines->LinesCount, 150);
    // The strength is (speed - 100) / 100 held between 0 and 1: 150 gives 0.5, and 260 would give
    // 1.6 but stays at 1. Twenty frames let the blur settle on each value.
    for (auto [speed, want] : {std::pair{100.0f, 0.0f}, {150.0f, 0.5f}, {200.0f, 1.0f}, {260.0f, 1.0f}}) {
        bike->speed = speed;
        Steps(20);
        EXPECT_NEAR(Blur().mySetting.intensity, want, 0.02f) << speed;
    }
    // The speed is still 260, so the drop to zero comes from the inactive object and not from
    // slowing down.
    bike->gameObject()->SetActive(false);
    Steps(2);
    EXPECT_FLOAT_EQ(Blur().mySetting.intensity, 0) << "a vehicle gone from the scene";
}

// The camera rushing along at 50 m/s: the lines play around it and stay within their box however far it goes;
// slowed to a walk, they stop.
TEST_F(GameEffectManagerTest, SpeedLinesPlayAroundAFastCameraAndKeepInTheirBox) {
    Register();
    SpeedLines* lines = car->speedLines->GetComponent<SpeedLines>();
    auto* particles = lines->GetComponent<ParticleSystem>();
    // Five seconds of life outlast the 1.2 s run, and in world space the particles do not follow
    // the camera. Those left behind can therefore stay close only if they are brought back into
    // the box.
    particles->main.startLifetime = 5;
    particles->main.simulationSpace = ParticleSystemSimulationSpace::World;
    for (int i = 0; i < 60; ++i) {
        camera->transform()->SetPosition({0, 0, i * 1.0f});
        Steps(1);
    }
    EXPECT_TRUE(particles->isPlaying());
    EXPECT_EQ(particles->main.maxParticles, 150);
    ASSERT_GT(particles->particleCount(), 20);
    const Vector3 centre = camera->transform()->position();
    // The extra metre allows for the distance the camera covers in one frame.
    for (const engine::Particle& p : particles->particles())
        EXPECT_LE(std::abs(p.position.z - centre.z), lines->spawnDistance + lines->margin + 1.0f);
    for (int i = 0; i < 20; ++i) {
        // 0.01 m in a 0.02 s frame is 0.5 m/s, against 50 m/s before.
        camera->transform()->SetPosition({0, 0, 60 + i * 0.01f});
        Steps(1);
    }
    // Emission is what must stop; particles with life left may still be in the air.
    EXPECT_FALSE(particles->isEmitting());
}

TEST_F(GameEffectManagerTest, LowDevicesGetNeitherBlurNorSpeedLinesAndMidOnesFewerLines) {
    // On the high tier 250 would mean full blur, so the zero below is the tier's doing.
    PerformanceTool::currentFpsLevel = FpsLevel::Low;
    Register();
    bike->speed = 250;
    Steps(40);
    EXPECT_FLOAT_EQ(Blur().mySetting.intensity, 0);
    EXPECT_FALSE(car->speedLines->activeSelf());

    PerformanceTool::currentFpsLevel = FpsLevel::Mid;
    // The same vehicle registers again under the new tier, and its lines come on with 100 instead
    // of the high tier's 150.
    Register();
    EXPECT_TRUE(car->speedLines->activeSelf());
    EXPECT_EQ(car->speedLines->GetComponent<SpeedLines>()->LinesCount, 100);
}

TEST_F(GameEffectManagerTest, ABloomPulseRisesFallsAndGivesTheRenderScaleBackOnce) {
    GameObject* zone = GameObject::Create("zone");
    auto* settings = Frame::MainCamera()->GetComponent<CameraRenderSettings>();
    EventCenter::SendEvent(this, EventCode::Game_PlayerHitSpeedBelt, zone);
    // The event itself halves the scale and switches on post-processing and HDR, before a frame
    // has passed.
    EXPECT_NEAR(ScalableBufferManager::widthScaleFactor(), 0.5f, 1e-4f);
    EXPECT_TRUE(settings->renderPostProcessing);
    EXPECT_TRUE(QualitySettings::renderPipeline()->supportsHDR);
    // 41 frames are 0.82 s, just past the top of the pulse.
    Steps(41);  // the rise's 0.8 s
    EXPECT_NEAR(volume->weight, 1, 1e-3f);
    // 1.22 s after the hit the render scale is already whole, although the pulse has not yet
    // ended.
    Steps(20);  // past half of the fall (its default ease is quick early on)
    EXPECT_LT(volume->weight, 0.5f);
    EXPECT_NEAR(ScalableBufferManager::widthScaleFactor(), 1.0f, 1e-4f);
    // At 2.02 s the pulse is over, and only now are post-processing and HDR expected to be off.
    Steps(40);
    EXPECT_FLOAT_EQ(volume->weight, 0);
    EXPECT_TRUE(manager->bloomGOHashSet.empty());
    EXPECT_FALSE(settings->renderPostProcessing);
    EXPECT_FALSE(QualitySettings::renderPipeline()->supportsHDR);

    // Two zones in a row: the first rise is completed at once and falls beside the second.
    GameObject* other = GameObject::Create("other zone");
    EventCenter::SendEvent(this, EventCode::Game_PlayerHitSpeedBelt, zone);
    Steps(10);
    // Arrives 0.2 s into the first rise. The scale reads 0.5 again and not 0.25, so overlapping
    // pulses do not halve it twice.
    EventCenter::SendEvent(this, EventCode::Game_PlayerHitSpeedBelt, other);
    EXPECT_EQ(manager->bloomGOHashSet.size(), 2u);
    EXPECT_NEAR(ScalableBufferManager::widthScaleFactor(), 0.5f, 1e-4f);
    // Three seconds are enough for both pulses to run out.
    Steps(150);
    EXPECT_TRUE(manager->bloomGOHashSet.empty());
    EXPECT_FLOAT_EQ(volume->weight, 0);
    EXPECT_NEAR(ScalableBufferManager::widthScaleFactor(), 1.0f, 1e-4f) << "each pulse gave its drop back";
    EXPECT_FALSE(settings->renderPostProcessing);

}

}  // namespace
