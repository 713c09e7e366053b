/*
 * Maps linear progress to eased progress. Most families are written once as an in curve; the out
 * form mirrors it through both axes, and the in-out form joins two half-size copies. Sine, back
 * and bounce have some forms written out directly. Nothing is stored, so equal arguments give
 * equal results.
 */
#include "engine/tween/Ease.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {
namespace {

// Four parabolas that meet at 1, with low points at 0, 0.75, 0.9375 and 0.984375. At t = 1 the
// last one gives 7.5625 * (0.125 / 2.75)^2 + 0.984375 = 1. The constants depend on each other, so
// changing one opens gaps between the arcs.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// In-out from an in curve: the first half runs it sped up, the second half mirrors it.
template <class In>
float InOut(float t, In in) {
    // With inQuad, t = 0.25 gives 0.5^2 * 0.5 = 0.125 and t = 0.75 gives 1 - 0.125 = 0.875.
    return t < 0.5f ? in(2.0f * t) * 0.5f : 1.0f - in(2.0f - 2.0f * t) * 0.5f;
}

}  // namespace

float EaseFunction::Evaluate(Ease ease, float t, float overshoot) {
    constexpr float halfPi = Mathf::PI * 0.5f;
    const float s = overshoot;
    const auto inSine = [](float x) { return 1.0f - std::cos(x * halfPi); };
    const auto inQuad = [](float x) { return x * x; };
    const auto inCubic = [](float x) { return x * x * x; };
    const auto inQuart = [](float x) { return x * x * x * x; };
    // The power is still 2^-10 at x = 0, so zero is returned explicitly to make the curve start
    // exactly there.
    const auto inExpo = [](float x) { return x <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * x - 10.0f); };
    // The Max keeps the root's argument from going negative when x lies slightly above 1.
    const auto inCirc = [](float x) { return 1.0f - std::sqrt(Mathf::Max(0.0f, 1.0f - x * x)); };
    const auto inBounce = [](float x) { return 1.0f - OutBounce(1.0f - x); };
    const auto out = [t](auto in) { return 1.0f - in(1.0f - t); };
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return inSine(t);
        case Ease::OutSine: return std::sin(t * halfPi);
        case Ease::InOutSine: return -(std::cos(Mathf::PI * t) - 1.0f) * 0.5f;
        case Ease::InQuad: return inQuad(t);
        case Ease::OutQuad: return out(inQuad);
        case Ease::InOutQuad: return InOut(t, inQuad);
        case Ease::InCubic: return inCubic(t);
        case Ease::OutCubic: return out(inCubic);
        case Ease::InOutCubic: return InOut(t, inCubic);
        case Ease::InQuart: return inQuart(t);
        case Ease::OutQuart: return out(inQuart);
        case Ease::InOutQuart: return InOut(t, inQuart);
        case Ease::InExpo: return t >= 1.0f ? 1.0f : inExpo(t);
        case Ease::OutExpo: return t >= 1.0f ? 1.0f : out(inExpo);
        case Ease::InOutExpo: return t <= 0.0f ? 0.0f : (t >= 1.0f ? 1.0f : InOut(t, inExpo));
        case Ease::InCirc: return inCirc(t);
        case Ease::OutCirc: return out(inCirc);
        case Ease::InOutCirc: return InOut(t, inCirc);
        // Dips below 0 before rising: with s = 1.70158, t = 0.5 gives about -0.088.
        case Ease::InBack: return t * t * ((s + 1.0f) * t - s);
        case Ease::OutBack: {
            const float u = t - 1.0f;
            return 1.0f + u * u * ((s + 1.0f) * u + s);
        }
        case Ease::InOutBack: {
            // InOut halves the curve and so its swing; the larger factor makes up for part of
            // that.
            const float s2 = s * 1.525f;
            return InOut(t, [s2](float x) { return x * x * ((s2 + 1.0f) * x - s2); });
        }
        case Ease::InBounce: return inBounce(t);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutBounce: return InOut(t, inBounce);
    }
    // Reached only by a value that is no enumerator; it plays as linear.
    return t;
}

}  // namespace engine
