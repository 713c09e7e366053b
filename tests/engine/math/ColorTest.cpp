/*
 * Checks float colours against their byte form, HSV and linear space, plus the blending helpers.
 * Conversions are tested in both directions where possible, since colours are expected to survive
 * the round trip. Byte conversion clamps to 0..1, while the float type itself can hold brighter
 * values.
 */
#include "engine/math/Color.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Color32.h"

namespace engine {
namespace {

TEST(Color32, RoundsToTheNearestByte) {
    struct Case {
        float value;
        int byte;
    };
    // 0.5 * 255 = 127.5 goes up to 128 and 0.1 * 255 = 25.5 to 26; plain truncation would give 127
    // and 25.
    const Case cases[] = {{0.0f, 0}, {1.0f, 255}, {0.5f, 128}, {0.25f, 64}, {0.1f, 26}, {1.2f, 255}, {-0.1f, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(c.byte, Color32(Color(c.value, 0, 0, 1)).r);
    }
    // A readout half way from red to green shows #808000.
    EXPECT_EQ(Color32(128, 128, 0, 255), Color32(Color::Lerp(Color::red(), Color::green(), 0.5f)));
    EXPECT_EQ(Color(1, 0, 0.2f, 1), Color(Color32(255, 0, 51, 255)));
}

TEST(Color, HsvConversions) {
    struct Case {
        float h, s, v;
        Color rgb;
    };
    // Hue is a fraction of a full turn, so the primaries lie a third apart. For 0.1, 0.5, 0.8 the
    // hue is 0.6 into the first sixth: red is 0.8, blue 0.8 * 0.5 = 0.4, and green 0.4 + 0.6 * 0.4
    // = 0.64. Greys and black have no hue of their own, and 0 is expected for them.
    const Case cases[] = {{0, 1, 1, Color::red()},           {1.0f / 3, 1, 1, Color::green()},
                          {2.0f / 3, 1, 1, Color::blue()},   {0.5f, 1, 1, Color::cyan()},
                          {5.0f / 6, 1, 1, Color::magenta()}, {0, 0, 0.5f, Color::gray()},
                          {0.1f, 0.5f, 0.8f, {0.8f, 0.64f, 0.4f}}, {0, 0, 0, Color::black()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.h << "," << c.s << "," << c.v);
        EXPECT_EQ(c.rgb, Color::HSVToRGB(c.h, c.s, c.v));
        // Starting at -1, outside the expected results, exposes an output that was never written.
        float h = -1, s = -1, v = -1;
        Color::RGBToHSV(c.rgb, &h, &s, &v);
        EXPECT_NEAR(c.h, h, 1e-5f);
        EXPECT_NEAR(c.s, s, 1e-5f);
        EXPECT_NEAR(c.v, v, 1e-5f);
    }
    // Hue wraps; HDR values stay above 1 unless asked otherwise.
    EXPECT_EQ(Color::red(), Color::HSVToRGB(1.0f, 1, 1));
    EXPECT_EQ(Color(2, 0, 0), Color::HSVToRGB(0, 1, 2));
    EXPECT_EQ(Color::red(), Color::HSVToRGB(0, 1, 2, false));
    // A NaN hue is treated like hue 0 instead of spreading into the channels.
    EXPECT_EQ(Color::red(), Color::HSVToRGB(std::nanf(""), 1, 1));
}

TEST(Color, SpaceConversionsAndHelpers) {
    const Color c(0.5f, 0.02f, 1.0f, 0.3f);
    const Color lin = c.linear();
    // The sRGB curve has two parts: 0.5 takes the power part, ((0.5 + 0.055) / 1.055)^2.4, while
    // 0.02 lies below the 0.04045 threshold and is just divided by 12.92. Alpha passes through
    // unchanged.
    EXPECT_NEAR(0.214041f, lin.r, 1e-5f);
    EXPECT_NEAR(0.02f / 12.92f, lin.g, 1e-7f);
    EXPECT_FLOAT_EQ(1.0f, lin.b);
    EXPECT_EQ(0.3f, lin.a);
    EXPECT_EQ(c, lin.gamma());

    EXPECT_FLOAT_EQ(0.587f, Color::green().grayscale());
    EXPECT_FLOAT_EQ(0.9f, Color(0.2f, 0.9f, 0.1f).maxColorComponent());
    EXPECT_EQ(Color(0.5f, 0.5f, 0, 1), Color::Lerp(Color::red(), Color::green(), 0.5f));
    EXPECT_EQ(Color::green(), Color::Lerp(Color::red(), Color::green(), 3));
    // The scalar multiplies alpha too, which is why the result is half transparent.
    EXPECT_EQ(Color(0.25f, 0, 0, 0.5f), Color::red() * Color(0.5f, 1, 1, 1) * 0.5f);
}

}  // namespace
}  // namespace engine
