#pragma once

#include <string>
#include <vector>

#include "engine/anim/animator/AnimationEvent.h"
#include "engine/assets/DataAsset.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/WrapMode.h"

namespace engine {

class GameObject;

// One curve of a clip: the object at `path` below the animated root ("" for the root itself), the component
// type and the property it animates (see PropertyBindings).
struct AnimationCurveBinding {
    std::string path;
    std::string type;
    std::string propertyName;
    AnimationCurve curve;
};

// Keyframed curves over `length` seconds, with events. Content: a data asset by resource path,
//   {"length": 2, "wrapMode": 2, "curves": [{"path": "Title", "type": "Transform",
//     "propertyName": "localScale.x", "curve": [[0, 1], [2, 1.5]]}],
//    "events": [{"time": 1, "functionName": "PlayStoneDropSound"}]}
// Its name is the file's unless the content gives one.
class AnimationClip : public DataAsset {
public:
    float length = 0.0f;
    // Loop and PingPong repeat; the others play once and hold the last frame (a legacy Animation's own
    // wrap mode decides for Default).
    WrapMode wrapMode = WrapMode::Default;
    bool legacy = false;
    std::vector<AnimationCurveBinding> curves;
    std::vector<AnimationEvent> events;

    bool isLooping() const { return wrapMode == WrapMode::Loop || wrapMode == WrapMode::PingPong; }

    // Adds (or replaces) the curve of that property; the clip grows to the curve's last key.
    void SetCurve(std::string path, std::string type, std::string propertyName, AnimationCurve curve);
    void ClearCurves() { curves.clear(); }
    void AddEvent(AnimationEvent event) { events.push_back(std::move(event)); }

    // Writes the curves' values at `time` to the objects under `root`, without events.
    void SampleAnimation(GameObject& root, float time) const;

    // A copy owned by RuntimeAssets, with the same name.
    static AnimationClip* Instantiate(const AnimationClip& original);
};

}  // namespace engine
