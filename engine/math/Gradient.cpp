/*
 * Evaluates a colour ramp from two independent key lists, one for colour and one for alpha.
 * SetKeys sorts both lists, which EvaluateKeys depends on, and Evaluate clamps the time, looks up
 * each list and joins the results. The overloads of ValueOf and Blend let one template serve both
 * key types.
 */
#include "engine/math/Gradient.h"

#include <algorithm>

#include "engine/math/Mathf.h"

namespace engine {

namespace {

Color ValueOf(const GradientColorKey& key) {
    return key.color;
}

float ValueOf(const GradientAlphaKey& key) {
    return key.alpha;
}

Color Blend(const Color& a, const Color& b, float t) {
    return Color::Lerp(a, b, t);
}

float Blend(float a, float b, float t) {
    return Mathf::Lerp(a, b, t);
}

// Keys sorted by time and not empty; time already in 0..1.
template <class Key>
auto EvaluateKeys(const std::vector<Key>& keys, float time, GradientMode mode) {
    const auto next = std::find_if(keys.begin(), keys.end(), [time](const Key& k) { return k.time >= time; });
    if (next == keys.end()) return ValueOf(keys.back());
    // With keys at 0.3 and 0.8 and time 0.5, Fixed takes the key at 0.8, while Blend goes 0.4 of
    // the way between them.
    if (next == keys.begin() || mode == GradientMode::Fixed) return ValueOf(*next);
    const Key& previous = *(next - 1);
    const float span = next->time - previous.time;
    return Blend(ValueOf(previous), ValueOf(*next), span > 0.0f ? (time - previous.time) / span : 1.0f);
}

template <class Key>
void SortByTime(std::vector<Key>& keys) {
    // Stable, so two keys at one time form a hard step: the first is reached at that time, and the
    // second starts the blend after it.
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

}  // namespace

Gradient::Gradient()
    : colorKeys_{{Color::white(), 0.0f}, {Color::white(), 1.0f}}, alphaKeys_{{1.0f, 0.0f}, {1.0f, 1.0f}} {}

void Gradient::SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys) {
    SortByTime(colorKeys);
    SortByTime(alphaKeys);
    colorKeys_ = std::move(colorKeys);
    alphaKeys_ = std::move(alphaKeys);
}

Color Gradient::Evaluate(float time) const {
    time = Mathf::Clamp01(time);
    Color c = colorKeys_.empty() ? Color::white() : EvaluateKeys(colorKeys_, time, mode);
    // Replaces whatever alpha the colour keys carried.
    c.a = alphaKeys_.empty() ? 1.0f : EvaluateKeys(alphaKeys_, time, mode);
    return c;
}

}  // namespace engine
