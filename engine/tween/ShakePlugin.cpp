/*
 * Builds and plays lists of offsets around a start value. Shake and Punch make the list ahead of
 * time, ending in zero, and Evaluate blends from each offset to the next in equal shares of the
 * eased progress. The randomness is spent while building, so evaluating the same list again
 * repeats the same motion.
 */
#include "engine/tween/ShakePlugin.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/tween/TweenRandom.h"

namespace engine::detail {
namespace {

// At least 2: the closing zero takes one step, and the fades divide by steps - 1. Vibrato 10 over
// 0.5 seconds gives 5.
int StepCount(float duration, int vibrato) {
    return std::max(2, static_cast<int>(std::lround(static_cast<float>(vibrato) * duration)));
}

// Zeroes the components of axes without strength and makes the rest unit length.
Vector3 Masked(Vector3 direction, Vector3 strength) {
    for (int axis = 0; axis < 3; ++axis) {
        if (strength[axis] == 0.0f) direction[axis] = 0.0f;
    }
    // If masking leaves almost nothing to normalise, the first axis with strength is used instead;
    // without any strength the result is zero.
    if (direction.sqrMagnitude() > 1e-8f) return direction.normalized();
    for (int axis = 0; axis < 3; ++axis) {
        if (strength[axis] != 0.0f) {
            Vector3 v;
            v[axis] = 1.0f;
            return v;
        }
    }
    return Vector3::zero();
}

// Uniform over the sphere, because equal slices of z cover equal areas; drawing two angles evenly
// would crowd the poles.
Vector3 RandomDirection() {
    const float z = TweenRandom::Range(-1.0f, 1.0f);
    const float angle = TweenRandom::Range(0.0f, 2.0f * Mathf::PI);
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {r * std::cos(angle), r * std::sin(angle), z};
}

}  // namespace

std::vector<Vector3> ShakePlugin::Shake(float duration, Vector3 strength, int vibrato, float randomness,
                                        bool fadeOut) {
    const int steps = StepCount(duration, vibrato);
    std::vector<Vector3> result;
    result.reserve(steps);
    Vector3 direction = Masked(RandomDirection(), strength);
    for (int i = 0; i < steps - 1; ++i) {
        // With 5 steps the factors are 1, 0.75, 0.5 and 0.25, followed by the closing zero.
        const float fade = fadeOut ? static_cast<float>(steps - 1 - i) / static_cast<float>(steps - 1) : 1.0f;
        result.push_back(Vector3::Scale(direction, strength) * fade);
        // Each step swings to the other side, turned about a random axis by up to `randomness` degrees.
        const Vector3 axis = Vector3::Cross(direction, RandomDirection());
        const float turn = TweenRandom::Range(-randomness, randomness);
        const Vector3 flipped = -direction;
        // If the random direction is nearly parallel to the current one, the cross product gives
        // no usable axis and the step only flips.
        direction = Masked(axis.sqrMagnitude() > 1e-8f ? Quaternion::AngleAxis(turn, axis) * flipped : flipped,
                           strength);
    }
    result.push_back(Vector3::zero());
    return result;
}

// The length of direction sets the size of the swing. With 5 steps and elasticity 0.5 the factors
// are 1, -0.375, 0.5, -0.125 and 0.
std::vector<Vector3> ShakePlugin::Punch(Vector3 direction, float duration, int vibrato, float elasticity) {
    const int steps = StepCount(duration, vibrato);
    std::vector<Vector3> result;
    result.reserve(steps);
    const float back = -Mathf::Clamp01(elasticity);
    for (int i = 0; i < steps - 1; ++i) {
        const float fade = static_cast<float>(steps - 1 - i) / static_cast<float>(steps - 1);
        result.push_back(direction * (fade * (i % 2 == 0 ? 1.0f : back)));
    }
    result.push_back(Vector3::zero());
    return result;
}

Vector3 ShakePlugin::Evaluate(float eased, int) const {
    if (offsets.empty()) return start;
    const float steps = static_cast<float>(offsets.size());
    const float at = Mathf::Clamp(eased, 0.0f, 1.0f) * steps;
    // With 5 offsets, eased 0.5 gives at = 2.5, halfway from offset 1 to offset 2. At eased 1 the
    // index is held at 4 with a full blend, which lands on the closing zero.
    const int index = std::min(static_cast<int>(at), static_cast<int>(offsets.size()) - 1);
    const Vector3 from = index == 0 ? Vector3::zero() : offsets[index - 1];
    return start + Vector3::LerpUnclamped(from, offsets[index], at - static_cast<float>(index));
}

float ShakePlugin::Distance() const {
    float total = 0.0f;
    Vector3 previous;
    for (const Vector3& o : offsets) {
        total += Vector3::Distance(previous, o);
        previous = o;
    }
    return total;
}

}  // namespace engine::detail
