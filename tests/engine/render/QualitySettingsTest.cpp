/*
 * Steps through the quality levels and checks the pipeline preset and flags each one brings, then
 * that a pipeline set explicitly outranks them until the runtime is reset.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/render/QualitySettings.h"
#include "support/IsolatedTest.h"

using namespace engine;

using QualitySettingsTest = IsolatedTest;

TEST_F(QualitySettingsTest, TiersInstallTheirPresetsUnlessAGraphicsPipelineIsSet) {
    struct Case {
        int level;
        const char* pipeline;
        bool softParticles;
        bool hdr;
    };
    // Level 7 lies past the last tier and is clamped: min(7, 3) = 3, so it must give the same
    // results as level 3.
    for (const Case& c : {Case{0, "DrawpathAsset_low", false, false}, Case{1, "DrawpathAsset_mid", false, false},
                          Case{2, "DrawpathAsset_high", true, true}, Case{3, "DrawpathAsset_best", true, true},
                          Case{7, "DrawpathAsset_best", true, true}}) {
        QualitySettings::SetQualityLevel(c.level);
        EXPECT_EQ(QualitySettings::GetQualityLevel(), std::min(c.level, 3));
        EXPECT_EQ(GraphicsSettings::current().name, c.pipeline);
        EXPECT_EQ(QualitySettings::softParticles(), c.softParticles);
        EXPECT_EQ(GraphicsSettings::current().supportsHDR, c.hdr);
    }
    GraphicsSettings::SetRenderPipelineAsset(RenderPipelineAsset::Find("DrawpathAsset"));
    // Tier 0 would install its low preset, but the explicitly set asset has to stay current.
    QualitySettings::SetQualityLevel(0);
    EXPECT_EQ(GraphicsSettings::current().name, "DrawpathAsset");
    EXPECT_EQ(RenderPipelineAsset::Find("nope"), nullptr);
    Runtime::Reset();
    EXPECT_EQ(GraphicsSettings::renderPipelineAsset(), nullptr);
}
