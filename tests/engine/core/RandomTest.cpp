/*
 * Checks that a seed fixes the random sequence and that drawn values keep their bounds, then how
 * layers and tags are looked up by name. Unknown names are answered with a value or a log entry,
 * not an exception.
 */
#include <gtest/gtest.h>

#include "CoreFixture.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Random.h"
#include "engine/core/Tags.h"

using namespace engine;

TEST_F(CoreTest, RandomIsRepeatableAndStaysInRange) {
    Random::InitState(42);
    std::vector<int> first;
    for (int i = 0; i < 20; ++i) first.push_back(Random::Range(0, 1000));
    Random::InitState(42);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(Random::Range(0, 1000), first[static_cast<std::size_t>(i)]);

    bool sawTop = false;
    for (int i = 0; i < 2000; ++i) {
        // The integer range leaves out its upper bound, so 2 is the highest value here; with five
        // possible values, 2000 draws make missing it practically impossible.
        const int n = Random::Range(-2, 3);
        EXPECT_TRUE(n >= -2 && n < 3);
        const float f = Random::Range(1.5f, 2.5f);
        EXPECT_TRUE(f >= 1.5f && f <= 2.5f);
        sawTop |= n == 2;
        EXPECT_LE(Random::insideUnitSphere().magnitude(), 1.0001f);
        EXPECT_NEAR(Random::onUnitSphere().magnitude(), 1.0f, 1e-4);
        EXPECT_LE(Random::insideUnitCircle().magnitude(), 1.0001f);
    }
    EXPECT_TRUE(sawTop);
    EXPECT_EQ(Random::Range(5, 5), 5);
}

TEST_F(CoreTest, LayersAndTagsByName) {
    EXPECT_EQ(LayerMask::NameToLayer("UI"), 5);
    EXPECT_EQ(LayerMask::NameToLayer("Road"), -1);
    LayerMask::SetLayerName(8, "Road");
    // A name without a layer adds no bit: 256 | 1 is 257.
    EXPECT_EQ(LayerMask::GetMask("Road", "Default", "Missing"), (1 << 8) | 1);
    EXPECT_EQ(LayerMask::LayerToName(8), "Road");
    EXPECT_EQ(LayerMask::LayerToName(40), "");

    GameObject* go = GameObject::Create("p");
    go->SetTag("Player");
    EXPECT_TRUE(go->CompareTag("Player"));
    // Boss is not registered yet, so the object keeps its previous tag.
    go->SetTag("Boss");
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "Boss"));
    EXPECT_EQ(go->tag(), "Player");
    Tags::Add("Boss");
    go->SetTag("Boss");
    EXPECT_EQ(go->tag(), "Boss");
}
