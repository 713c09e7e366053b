#pragma once

#include <map>
#include <utility>
#include <vector>

#include "engine/anim/PropertyBindings.h"
#include "engine/anim/animator/AnimationClip.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace engine::detail {

// Plays clips onto the objects under one root: binds a clip's curves once (until Clear), then mixes the
// samples of the clips playing at once by weight. A field sampled with weights below 1 in all keeps the
// rest of its current value, so a clip fading in moves its fields from where they are.
class ClipSampler {
public:
    // Forgets the bindings, so the next sample finds the objects again.
    void Clear() { bound_.clear(); }

    void Sample(const AnimationClip& clip, GameObject& root, float time, float weight);
    // Writes what was sampled since the last Apply.
    void Apply();

    // The time inside a clip of `length` seconds, `time` seconds after it started.
    static float ClipTime(float length, double time, WrapMode wrap);
    // Calls the clip's events from `from` to `to` seconds of unwrapped play (from excluded unless
    // `includeFrom`), on the components of `receiver`, in time order; looping clips repeat theirs.
    static void FireEvents(const AnimationClip& clip, double from, double to, bool includeFrom, bool loop,
                           GameObject& receiver);

private:
    struct BoundField {
        Ref<Component> target;
        const PropertyBindings::Field* field = nullptr;
        const AnimationCurve* curves[4] = {};
    };
    struct BoundClip {
        const AnimationCurveBinding* curves = nullptr;  // the clip's curves when bound: a change rebinds
        std::size_t curveCount = 0;
        std::vector<BoundField> fields;
    };
    struct Pending {
        PropertyBindings::Values sum{};
        PropertyBindings::Values weight{};
    };

    const std::vector<BoundField>& Bind(const AnimationClip& clip, GameObject& root);

    std::map<std::pair<int, int>, BoundClip> bound_;  // by clip and root instance ids
    std::map<std::pair<Component*, const PropertyBindings::Field*>, Pending> pending_;
};

}  // namespace engine::detail
