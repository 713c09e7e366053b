/*
 * Checks a gradient that keeps colour keys and alpha keys as two separate lists, each key with its
 * own time. Evaluate looks up both lists independently and joins the results, either blending
 * between neighbours or, in Fixed mode, taking one key whole.
 */
#include "engine/math/Gradient.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Gradient, DefaultsToOpaqueWhite) {
    EXPECT_EQ(Color::white(), Gradient().Evaluate(0.3f));
    Gradient empty;
    // With no keys at all there is nothing to look up, so the default opaque white is returned.
    empty.SetKeys({}, {});
    EXPECT_EQ(Color::white(), empty.Evaluate(0.7f));
}

TEST(Gradient, BlendInterpolatesColourAndAlphaSeparately) {
    Gradient g;
    // Given out of order on purpose.
    g.SetKeys({{Color::blue(), 1.0f}, {Color::red(), 0.0f}}, {{1.0f, 0.0f}, {0.0f, 0.5f}});
    EXPECT_EQ(Color::red(), g.Evaluate(0));
    // Colour runs over 0..1 but alpha already reaches 0 at 0.5 and stays there. At 0.25 colour is
    // a quarter of the way while alpha is halfway, 0.5.
    EXPECT_EQ(Color(0.5f, 0, 0.5f, 0), g.Evaluate(0.5f));
    EXPECT_EQ(Color(0.25f, 0, 0.75f, 0), g.Evaluate(0.75f));
    EXPECT_EQ(Color(0, 0, 1, 0), g.Evaluate(2));
    EXPECT_EQ(Color(0.75f, 0, 0.25f, 0.5f), g.Evaluate(0.25f));
}

TEST(Gradient, OutsideTheKeysHoldsTheEndKeys) {
    Gradient g;
    g.SetKeys({{Color::red(), 0.2f}, {Color::green(), 0.8f}}, {{1.0f, 0.0f}});
    EXPECT_EQ(Color::red(), g.Evaluate(0.1f));
    EXPECT_EQ(Color::green(), g.Evaluate(0.9f));
    // (0.5 - 0.2) / (0.8 - 0.2) = 0.5, so both colours count equally. The single alpha key holds
    // everywhere.
    EXPECT_EQ(Color(0.5f, 0.5f, 0, 1), g.Evaluate(0.5f));
}

TEST(Gradient, FixedTakesTheNextKey) {
    Gradient g;
    g.mode = GradientMode::Fixed;
    g.SetKeys({{Color::red(), 0.25f}, {Color::green(), 0.5f}, {Color::blue(), 1.0f}}, {{1.0f, 0.0f}});
    struct Case {
        float time;
        Color color;
    };
    // A time exactly on a key still belongs to that key: 0.25 is red, and anything just after it
    // is already green.
    const Case cases[] = {{0.0f, Color::red()},   {0.25f, Color::red()}, {0.3f, Color::green()},
                          {0.5f, Color::green()}, {0.6f, Color::blue()}, {1.0f, Color::blue()}};
    for (const Case& c : cases) EXPECT_EQ(c.color, g.Evaluate(c.time)) << c.time;
}

}  // namespace
}  // namespace engine
