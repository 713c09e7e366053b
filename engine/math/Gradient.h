#pragma once

#include <vector>

#include "engine/math/Color.h"

namespace engine {

struct GradientColorKey {
    Color color;
    float time = 0.0f;  // 0..1
};

struct GradientAlphaKey {
    float alpha = 1.0f;
    float time = 0.0f;  // 0..1
};

enum class GradientMode {
    Blend,  // linear between neighbouring keys
    Fixed,  // each key's value holds up to its time
};

// Colour over 0..1, colour and alpha keyed separately. Starts as opaque white.
class Gradient {
public:
    Gradient();

    Color Evaluate(float time) const;

    // Keys are sorted by time; an empty list evaluates as white (colour) or opaque (alpha).
    void SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);
    const std::vector<GradientColorKey>& colorKeys() const { return colorKeys_; }
    const std::vector<GradientAlphaKey>& alphaKeys() const { return alphaKeys_; }

    GradientMode mode = GradientMode::Blend;

private:
    std::vector<GradientColorKey> colorKeys_;
    std::vector<GradientAlphaKey> alphaKeys_;
};

}  // namespace engine
