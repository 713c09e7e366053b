/*
 * Checks how a device is sorted into one of four quality tiers, what a tier changes in the
 * renderer, and how the resolution is lowered and a benchmark score is stored. The tier tests
 * share state through the encrypted preferences: they seed a score or a tier, call
 * InitPerformanceLevelByNewScore and read back currentFpsLevel and the saved keys. Tests that
 * switch tiers run that initialisation first, because it captures the screen size from which later
 * resolutions are worked out. The remaining tests drive components through simulated frames
 * instead.
 */
#include <memory>

#include "SdkFixture.h"
#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mesh.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/render/CameraRenderSettings.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/QualitySettings.h"
#include "engine/storage/Prefs.h"
#include "game/sdk/performance/AutoPerformanceScoreTest.h"
#include "game/sdk/performance/DynamicResolution.h"
#include "game/sdk/performance/PerformanceTool.h"
#include "support/FakeDevice.h"

namespace {

class PerformanceTest : public SdkTest {
protected:
    void SetUp() override {
        SdkTest::SetUp();
        // The last argument is the memory in megabytes. The tier table shows the memory cap at
        // 5999 and none at 6000, so with 8000 memory limits no tier unless a test sets up another
        // device.
        FakeDevice(dataDir, 3000, 8000);
        // This is the full size the tier resolutions are fractions of: 864 x 1920 is 80 % of it
        // and 648 x 1440 is 60 %.
        engine::DeviceInfo::SetScreenSize(1080, 2400);
    }
    static std::pair<int, int> Resolution() {
        return {engine::Graphics::resolutionWidth(), engine::Graphics::resolutionHeight()};
    }
};

TEST_F(PerformanceTest, TheTierComesFromTheScoreCappedByMemoryAndASoftwareRenderer) {
    struct Case {
        float score;  // -1: none stored
        int megabytes;
        const char* renderer;
        FpsLevel tier;
    };
    const char* card = "AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49)";
    const char* software = "llvmpipe (LLVM 15.0.6, 256 bits)";
    // The upper bounds belong to the lower tier: 60 is still Low and 100 still High, while 100.1
    // is already Best. Too little memory or a software renderer caps the tier at Mid: a score of
    // 125 drops from Best to Mid at 5999 MB. The cap only lowers, so a score of 60 on a software
    // renderer stays Low.
    const Case cases[] = {
        {-1, 8000, card, FpsLevel::Low},       {60, 8000, card, FpsLevel::Low},
        {70, 8000, card, FpsLevel::Mid},       {100, 8000, card, FpsLevel::High},
        {100.1f, 8000, card, FpsLevel::Best},  {125, 5999, card, FpsLevel::Mid},
        {125, 6000, card, FpsLevel::Best},     {65, 2000, card, FpsLevel::Mid},
        {125, 12000, software, FpsLevel::Mid}, {100, 8000, "softpipe", FpsLevel::Mid},
        {60, 12000, software, FpsLevel::Low},  {125, 12000, "", FpsLevel::Best},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.score) + " " + std::to_string(c.megabytes) + " " + c.renderer);
        // Both stores are emptied for each case, because a tier saved by the case before would win
        // over the new score.
        engine::EncryptedPrefs::DeleteAll();
        engine::PlayerPrefs::DeleteAll();
        FakeDevice(dataDir, 3000, c.megabytes);
        engine::DeviceInfo::SetGraphicsDeviceName(c.renderer);
        // For -1 the key is left absent, so the case covers a device that was never scored and not
        // one with a negative score.
        if (c.score >= 0) engine::EncryptedPrefs::SetFloat(PerformanceTool::PERFORMANCE_SCORE, c.score);
        PerformanceTool::InitPerformanceLevelByNewScore(nullptr);
        EXPECT_EQ(PerformanceTool::currentFpsLevel, c.tier);
        // The default of -1 makes a key that was not written fail the check; a default of 0 would
        // pass for Low.
        EXPECT_EQ(engine::EncryptedPrefs::GetInt(PerformanceTool::PERFORMANCE_CURRENT_LEVEL, -1), static_cast<int>(c.tier));
        EXPECT_EQ(engine::PlayerPrefs::GetInt(PerformanceTool::AS_PERFORMANCE, -1), static_cast<int>(c.tier));
    }
}

// The score of 20 and the 2000 MB both point to a lower tier, so High can come only from the
// stored 2. The absent AS_PERFORMANCE key shows that this path saves nothing again.
TEST_F(PerformanceTest, AStoredTierWinsAndIsNotRewritten) {
    engine::EncryptedPrefs::SetInt(PerformanceTool::PERFORMANCE_CURRENT_LEVEL, 2);
    engine::EncryptedPrefs::SetFloat(PerformanceTool::PERFORMANCE_SCORE, 20);
    FakeDevice(dataDir, 1000, 2000);
    PerformanceTool::InitPerformanceLevelByNewScore(nullptr);
    EXPECT_EQ(PerformanceTool::currentFpsLevel, FpsLevel::High);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(PerformanceTool::AS_PERFORMANCE));

    engine::EncryptedPrefs::SetInt(PerformanceTool::PERFORMANCE_CURRENT_LEVEL, 7);  // out of range: none chosen
    PerformanceTool::InitPerformanceLevelByNewScore(nullptr);
    // The level was High after the call before, so Low shows that the earlier value was not simply
    // kept.
    EXPECT_EQ(PerformanceTool::currentFpsLevel, FpsLevel::Low);
}

TEST_F(PerformanceTest, EachTierSetsTheRendererTheCameraAndTheResolution) {
    engine::GameObject* object = engine::GameObject::Create("Camera");
    object->SetTag("MainCamera");
    object->AddComponent<engine::Camera>();
    auto* camera = object->AddComponent<engine::CameraRenderSettings>();
    struct Case {
        FpsLevel tier;
        const char* pipeline;
        bool softParticles;
        engine::AntialiasingQuality quality;
        std::pair<int, int> resolution;
    };
    // The order matters: each row differs from the tier before it (High, Mid, Low, Best), since
    // asking for the current tier does nothing. Mid renders at 0.8 of the screen (1080 * 0.8 =
    // 864, 2400 * 0.8 = 1920), Low at 0.6 (648 and 1440) and Best at full size.
    const Case cases[] = {
        {FpsLevel::Mid, "DrawpathAsset_mid", false, engine::AntialiasingQuality::Low, {864, 1920}},
        {FpsLevel::Low, "DrawpathAsset_low", false, engine::AntialiasingQuality::Low, {648, 1440}},
        {FpsLevel::Best, "DrawpathAsset_best", true, engine::AntialiasingQuality::Low, {1080, 2400}},
    };
    PerformanceTool::InitPerformanceLevelByNewScore(nullptr);  // captures the screen; Low from no score
    PerformanceTool::SetQuality(FpsLevel::High);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pipeline);
        // Both values are switched on again before each change of tier, so finding them off proves
        // that SetQuality wrote them, for Best as well as for the low tiers.
        camera->renderPostProcessing = true;
        camera->antialiasing = engine::AntialiasingMode::SMAA;
        PerformanceTool::SetQuality(c.tier);
        EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), static_cast<int>(c.tier));
        EXPECT_EQ(engine::GraphicsSettings::current().name, c.pipeline);
        EXPECT_EQ(engine::QualitySettings::softParticles(), c.softParticles);
        EXPECT_FALSE(camera->renderPostProcessing);
        EXPECT_EQ(camera->antialiasing, engine::AntialiasingMode::None);
        EXPECT_EQ(camera->antialiasingQuality, c.quality);
        EXPECT_EQ(Resolution(), c.resolution);
        EXPECT_EQ(engine::EncryptedPrefs::GetInt(PerformanceTool::PERFORMANCE_CURRENT_LEVEL, -1), static_cast<int>(c.tier));
    }
}

TEST_F(PerformanceTest, SwitchingToTheCurrentTierOrBelowLowDoesNothing) {
    PerformanceTool::InitPerformanceLevelByNewScore(nullptr);
    ASSERT_EQ(PerformanceTool::currentFpsLevel, FpsLevel::Low);
    // The 1 is a marker: if it still stands after both calls, neither of them wrote the resolution
    // setting.
    engine::Settings::Set("resolution-width", "1");
    PerformanceTool::SetQuality(FpsLevel::Low);
    PerformanceTool::ReduceQuality();
    EXPECT_EQ(engine::Settings::GetInt("resolution-width", -1), 1);

    PerformanceTool::SetQuality(FpsLevel::Best);
    // One call goes down one tier, from Best to High. High keeps the full screen size, so only the
    // tier changes here and not the resolution.
    PerformanceTool::ReduceQuality();
    EXPECT_EQ(PerformanceTool::currentFpsLevel, FpsLevel::High);
    EXPECT_EQ(Resolution(), std::make_pair(1080, 2400));
}

TEST_F(PerformanceTest, ATierOutsideTheFourIsRefused) {
    PerformanceTool::InitPerformanceLevelByNewScore(nullptr);
    // The two values just outside the range 0 to 3. A refusal must leave both the current tier and
    // the saved one at Low, so a bad value cannot come back at the next start.
    for (const int tier : {-1, 4}) {
        SCOPED_TRACE(tier);
        PerformanceTool::SetQuality(static_cast<FpsLevel>(tier));
        EXPECT_EQ(PerformanceTool::currentFpsLevel, FpsLevel::Low);
        EXPECT_EQ(engine::EncryptedPrefs::GetInt(PerformanceTool::PERFORMANCE_CURRENT_LEVEL, -1), 0);
    }
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "no tier 4"));
}

TEST_F(PerformanceTest, LoweringAndRaisingTheResolutionRestoresTheRenderScale) {
    DynamicResolution* dynamic = engine::GameObject::Create("Race")->AddComponent<DynamicResolution>();
    Frames(1);
    ASSERT_EQ(DynamicResolution::Instance(), dynamic);
    engine::RenderPipelineAsset* pipeline = engine::RenderPipelineAsset::Find("DrawpathAsset");
    // A scale other than 1 tells restoring the pipeline's earlier value apart from resetting it to
    // 1.
    pipeline->renderScale = 0.9f;

    dynamic->HigherResolution(5);  // nothing lowered yet: nothing to restore
    EXPECT_FLOAT_EQ(pipeline->renderScale, 0.9f);
    // One call already brings both scales down to the minimum of 0.5, which is why the second call
    // below changes nothing.
    dynamic->LowerResolution(5);
    EXPECT_FLOAT_EQ(dynamic->m_widthScale, 0.5f);
    EXPECT_FLOAT_EQ(dynamic->m_heightScale, 0.5f);
    EXPECT_FLOAT_EQ(pipeline->renderScale, 0.5f);
    EXPECT_FLOAT_EQ(engine::ScalableBufferManager::heightScaleFactor(), 0.5f);
    dynamic->LowerResolution(5);  // not below the minimum
    EXPECT_FLOAT_EQ(dynamic->m_widthScale, 0.5f);
    dynamic->HigherResolution(5);
    EXPECT_FLOAT_EQ(dynamic->m_widthScale, 1);
    EXPECT_FLOAT_EQ(dynamic->m_heightScale, 1);
    // The component's own scales return to 1, but the pipeline returns to the 0.9 it had before
    // the first lowering. The second lowering must therefore not have recorded 0.5 as the value to
    // restore.
    EXPECT_FLOAT_EQ(pipeline->renderScale, 0.9f);
    EXPECT_FLOAT_EQ(engine::ScalableBufferManager::widthScaleFactor(), 1);
}

TEST_F(PerformanceTest, TheScoreTestSamplesAfterAWarmUpAndStoresItsScoreOnce) {
    engine::DeviceInfo::SetScreenSize(1920, 1080);
    engine::Material material("Unlit");
    engine::GameObject* object = engine::GameObject::Create("Benchmark");
    // The object stays inactive until the mesh, the material, the delay and the callback are set,
    // so that the component does not start without them; without a mesh it would only log an
    // error.
    object->SetActive(false);
    auto* test = object->AddComponent<AutoPerformanceScoreTest>();
    test->Mesh = std::make_shared<engine::Mesh>();
    test->Material = &material;
    test->DelayFramePerTest = 1;
    int completions = 0;
    test->OnComplete = [&] { ++completions; };
    object->SetActive(true);

    // Forty frames are more than the run needs. One completion and a deactivated object show that
    // the test ends itself and does not start over.
    Frames(40);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(object->activeSelf());
    EXPECT_EQ(test->TotalDrawTimes, 500);  // five samples of one batch of 100, the warm-up left out
    EXPECT_GT(test->MyNewScore, 0);
    EXPECT_FLOAT_EQ(engine::EncryptedPrefs::GetFloat(AutoPerformanceScoreTest::PerformanceScoreKey), test->MyNewScore);
}

TEST_F(PerformanceTest, TheScoreTestWithoutAMeshRatesNothing) {
    engine::GameObject* object = engine::GameObject::Create("Benchmark");
    auto* test = object->AddComponent<AutoPerformanceScoreTest>();
    Frames(5);
    EXPECT_EQ(test->TotalDrawTimes, 0);
    // The key stays absent, so a run that measured nothing cannot be taken for a score of 0.
    EXPECT_FALSE(engine::EncryptedPrefs::HasKey(AutoPerformanceScoreTest::PerformanceScoreKey));
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "Render performance test: no mesh or material"));
}

}  // namespace
