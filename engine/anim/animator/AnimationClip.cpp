/*
 * Edits a clip's curves, poses objects from it once through a temporary sampler at full weight,
 * and copies it into RuntimeAssets.
 */
#include "engine/anim/animator/AnimationClip.h"

#include <algorithm>

#include "engine/anim/RuntimeAssets.h"
#include "engine/anim/animator/ClipSampler.h"
#include "engine/assets/Fields.h"

namespace engine {

void AnimationClip::SetCurve(std::string path, std::string type, std::string propertyName, AnimationCurve curve) {
    // Read before the curve is moved away. The length only grows: replacing a curve that ended at
    // 2 with one ending at 1 leaves it at 2.
    if (curve.length() > 0) length = std::max(length, curve.keys().back().time);
    for (AnimationCurveBinding& binding : curves) {
        if (binding.path == path && binding.type == type && binding.propertyName == propertyName) {
            binding.curve = std::move(curve);
            return;
        }
    }
    curves.push_back({std::move(path), std::move(type), std::move(propertyName), std::move(curve)});
}

void AnimationClip::SampleAnimation(GameObject& root, float time) const {
    detail::ClipSampler sampler;
    sampler.Sample(*this, root, time, 1.0f);
    sampler.Apply();
}

AnimationClip* AnimationClip::Instantiate(const AnimationClip& original) {
    return RuntimeAssets::Create<AnimationClip>(original);
}

}  // namespace engine
