#include "engine/render/Material.h"
#include "game/vehicle/VehicleFixture.h"
#include "game/world/materials/EmissionsBlink.h"
#include "support/LevelRace.h"

namespace {

using PlacedAnimators = VehicleTest;

// The level generator lays the belts' blink on every belt; in a real level it must reach the chevrons' glow
// (a path that misses the model's node leaves the blink with nothing to pulse).
TEST_F(PlacedAnimators, ACommittedLevelsBeltChevronsPulseTheirGlow) {
    LevelRace race("level_01");
    const auto blinks = race.root->GetComponentsInChildren<EmissionsBlink>(true);
    ASSERT_FALSE(blinks.empty()) << "the level's belts carry their blink";
    ASSERT_FALSE(blinks[0]->list.empty());
    const BlinkInfo& info = blinks[0]->list[0];
    ASSERT_FALSE(info.mrArray.empty());
    engine::MeshRenderer* arrows = info.mrArray[0].get();
    ASSERT_TRUE(arrows && arrows->sharedMaterial()) << "the chevrons' renderer";
    EXPECT_EQ("belt_arrows", arrows->gameObject()->name);
    const engine::Color glow = info.color.at(0);
    ASSERT_GT(glow.b, 0.1f) << "the glow the blink remembered";
    float low = 1e9f, high = 0;
    for (int i = 0; i < 90; ++i) {
        Frames(1);
        const float b = arrows->sharedMaterial()->GetColor("_EmissionColor").b;
        low = std::min(low, b);
        high = std::max(high, b);
    }
    EXPECT_GT(high, 1.5f * low) << "the emission swings over a second and a half";
}

}  // namespace
