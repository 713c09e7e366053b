/*
 * Converts colours between floats and bytes, RGB and HSV, and sRGB and linear. The conversions
 * keep no state and work channel by channel, except for the HSV pair, which splits the hue circle
 * into six sectors and is written so that one undoes the other for ordinary colours. The
 * constructors in both directions between Color and Color32 are defined here, where both types are
 * complete.
 */
#include "engine/math/Color.h"

#include <cmath>

#include "engine/math/Color32.h"

namespace engine {

namespace {

float ToLinear(float c) {
    // Negative values also take the straight part near black, so pow never sees a negative base;
    // ToGamma does likewise.
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

float ToGamma(float c) {
    return c <= 0.0031308f ? c * 12.92f : 1.055f * std::pow(c, 1.0f / 2.4f) - 0.055f;
}

std::uint8_t ToByte(float f) {
    // Clamping first keeps the rounded value within 0..255 for the cast.
    return static_cast<std::uint8_t>(std::lround(Mathf::Clamp01(f) * 255.0f));
}

}  // namespace

Color::Color(const Color32& c) : r(c.r / 255.0f), g(c.g / 255.0f), b(c.b / 255.0f), a(c.a / 255.0f) {}

Color32::Color32(const Color& c) : r(ToByte(c.r)), g(ToByte(c.g)), b(ToByte(c.b)), a(ToByte(c.a)) {}

Color Color::HSVToRGB(float h, float s, float v, bool hdr) {
    Color c(v, v, v, 1.0f);
    if (s > 0.0f) {
        // An infinite or NaN hue counts as 0. Hue 0.25 at full saturation and value gives h6 =
        // 1.5, so sector 1 with f = 0.5, which yields (0.5, 1, 0).
        const float h6 = (std::isfinite(h) ? Mathf::Repeat(h, 1.0f) : 0.0f) * 6.0f;
        // Repeat may return 1 itself through rounding; the remainder then folds sector 6 back to
        // 0.
        const int sector = Mathf::FloorToInt(h6) % 6;
        const float f = h6 - std::floor(h6);
        const float p = v * (1.0f - s);
        const float q = v * (1.0f - s * f);
        const float t = v * (1.0f - s * (1.0f - f));
        switch (sector) {
            case 0: c = {v, t, p}; break;
            case 1: c = {q, v, p}; break;
            case 2: c = {p, v, t}; break;
            case 3: c = {p, q, v}; break;
            case 4: c = {t, p, v}; break;
            default: c = {v, p, q}; break;
        }
    }
    if (!hdr) {
        c.r = Mathf::Clamp01(c.r);
        c.g = Mathf::Clamp01(c.g);
        c.b = Mathf::Clamp01(c.b);
    }
    return c;
}

void Color::RGBToHSV(Color rgb, float* h, float* s, float* v) {
    const float max = rgb.maxColorComponent();
    const float min = Mathf::Min(Mathf::Min(rgb.r, rgb.g), rgb.b);
    const float delta = max - min;
    float hue = 0.0f;
    // Greys have no hue and keep 0. For (0.5, 1, 0) green is largest: 2 + (0 - 0.5) / 1 = 1.5, and
    // a sixth of that is 0.25.
    if (delta > 0.0f) {
        if (max == rgb.r) {
            hue = (rgb.g - rgb.b) / delta;
        } else if (max == rgb.g) {
            hue = 2.0f + (rgb.b - rgb.r) / delta;
        } else {
            hue = 4.0f + (rgb.r - rgb.g) / delta;
        }
        // The hue is negative when red is largest and blue exceeds green, and wraps to the top of
        // the range here.
        hue = Mathf::Repeat(hue / 6.0f, 1.0f);
        if (hue >= 1.0f) hue = 0.0f;
    }
    // Callers may pass null for the parts they don't need.
    if (h) *h = hue;
    if (s) *s = max > 0.0f ? delta / max : 0.0f;
    if (v) *v = max;
}

Color Color::linear() const {
    return {ToLinear(r), ToLinear(g), ToLinear(b), a};
}

Color Color::gamma() const {
    return {ToGamma(r), ToGamma(g), ToGamma(b), a};
}

}  // namespace engine
