#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenTypes.h"
#include "engine/tween/Tweener.h"

namespace engine {

template <class T>
using TweenGetter = std::function<T()>;
template <class T>
using TweenSetter = std::function<void(T)>;

// Entry point of the tween system. Tweens play from the frame after they are made; they advance in the
// frame's tween phase on game time, or on unscaled time with SetUpdate(true).
//
// A custom tween reads its start through the getter when it starts (after its delay) and writes through the
// setter on every update. Give it the object it acts on with SetTarget: it then dies with that object, so the
// getter and setter may hold the object by pointer. Pass the end value in the tweened type (1.0f, not 1).
// A tween of another component's property is one call, for example:
//
//   Tweener DOFade(CanvasGroup& group, float endValue, float duration) {
//       return Tweens::To([g = &group] { return g->alpha; }, [g = &group](float a) { g->alpha = a; }, endValue,
//                         duration)
//           .SetTarget(group);
//   }
class Tweens {
public:
    static Tweener To(TweenGetter<float> getter, TweenSetter<float> setter, float endValue, float duration);
    static Tweener To(TweenGetter<int> getter, TweenSetter<int> setter, int endValue, float duration);
    static Tweener To(TweenGetter<Vector2> getter, TweenSetter<Vector2> setter, Vector2 endValue, float duration);
    static Tweener To(TweenGetter<Vector3> getter, TweenSetter<Vector3> setter, Vector3 endValue, float duration);
    static Tweener To(TweenGetter<Vector4> getter, TweenSetter<Vector4> setter, Vector4 endValue, float duration);
    static Tweener To(TweenGetter<Color> getter, TweenSetter<Color> setter, Color endValue, float duration);
    // A colour field of `target`, whole or only its alpha, with `target` as the tween's target.
    static Tweener ToColorOf(Object& target, Color& field, Color endValue, float duration);
    static Tweener ToAlphaOf(Object& target, Color& field, float endValue, float duration);
    // Spherical, the shortest way.
    static Tweener To(TweenGetter<Quaternion> getter, TweenSetter<Quaternion> setter, Quaternion endValue,
                      float duration);
    // Towards Euler angles in a rotate mode.
    static Tweener ToRotation(TweenGetter<Quaternion> getter, TweenSetter<Quaternion> setter, Vector3 endEuler,
                              float duration, RotateMode mode = RotateMode::Fast);
    // Text written out over the duration (see TextPlugin): rich-text tags come out whole, and the characters
    // still to come are the rest of the start text or scrambled ones.
    static Tweener ToText(TweenGetter<std::string> getter, TweenSetter<std::string> setter, std::string endValue,
                          float duration, bool richTextEnabled = true, ScrambleMode scrambleMode = ScrambleMode::None,
                          std::string scrambleChars = {});
    // Along waypoints at constant speed, from where the value is when the tween starts. resolution is the number
    // of samples per curved segment used to measure it.
    static Tweener ToPath(TweenGetter<Vector3> getter, TweenSetter<Vector3> setter, std::vector<Vector3> waypoints,
                          float duration, PathType pathType = PathType::Linear, int resolution = 10);
    // Random swings around the start, back to it at the end (strength per axis, vibrato swings per second,
    // randomness in degrees 0..180).
    static Tweener Shake(TweenGetter<Vector3> getter, TweenSetter<Vector3> setter, float duration, Vector3 strength,
                         int vibrato = 10, float randomness = 90.0f, bool fadeOut = true);
    // A swing towards the start + punch, then back and forth shrinking to the start; elasticity 0..1 is how far
    // it goes past the start on the way back.
    static Tweener Punch(TweenGetter<Vector3> getter, TweenSetter<Vector3> setter, Vector3 punch, float duration,
                         int vibrato = 10, float elasticity = 1.0f);

    static engine::Sequence Sequence();

    // Kills the playing tweens (not the children of sequences) whose target is the object; returns how many.
    static int Kill(const Object& target, bool complete = false);
    static void KillAll(bool complete = false);
    static bool IsTweening(const Object& target);
    static int TotalPlayingTweens();

    // Advances every tween; the frame loop calls it in its tween phase.
    static void Update(float deltaTime, float unscaledDeltaTime);
};

}  // namespace engine
