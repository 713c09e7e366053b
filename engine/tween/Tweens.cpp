/*
 * Turns each tween request into a plugin that holds the end value and settings, wrapped with the
 * caller's getter and setter in a shared core. Make gives that core both to the one TweenManager,
 * which advances it, and to the handle the caller gets back. Sequences are added to the manager in
 * the same way. Killing, counting and updating go straight to that manager, so they cover tweens
 * whatever function made them.
 */
#include "engine/tween/Tweens.h"

#include <utility>

#include "engine/tween/LerpPlugin.h"
#include "engine/tween/PathPlugin.h"
#include "engine/tween/PluginTweener.h"
#include "engine/tween/RotationPlugin.h"
#include "engine/tween/ShakePlugin.h"
#include "engine/tween/TextPlugin.h"
#include "engine/tween/TweenManager.h"

namespace engine {
namespace {

template <class Plugin>
Tweener Make(TweenGetter<typename Plugin::Value> getter, TweenSetter<typename Plugin::Value> setter, Plugin plugin,
             float duration) {
    auto core = std::make_shared<detail::PluginTweener<Plugin>>(std::move(getter), std::move(setter),
                                                                 std::move(plugin), duration);
    // Add comes first because the return moves core into the handle; after that this pointer is
    // empty and the manager would be given null.
    detail::TweenManager::Instance().Add(core);
    return Tweener(std::move(core));
}

// T is deduced from the getter, the setter and the end value together, so all three must agree.
// Only the end is filled in, as the start comes from the getter later. Tweener's ChangeValues and
// its siblings look for a core built on LerpPlugin, which is what this makes.
template <class T>
Tweener Lerp(TweenGetter<T> getter, TweenSetter<T> setter, T endValue, float duration) {
    detail::LerpPlugin<T> plugin;
    plugin.end = endValue;
    return Make(std::move(getter), std::move(setter), std::move(plugin), duration);
}

}  // namespace

// std::function converts return values, so a getter lambda returning float fits both this overload
// and the int one, and the type of the end value decides. An end of 1.0f comes here, while an end
// of 1 picks the int overload and the value is then read and written as whole numbers.
Tweener Tweens::To(TweenGetter<float> getter, TweenSetter<float> setter, float endValue, float duration) {
    return Lerp(std::move(getter), std::move(setter), endValue, duration);
}
Tweener Tweens::To(TweenGetter<int> getter, TweenSetter<int> setter, int endValue, float duration) {
    return Lerp(std::move(getter), std::move(setter), endValue, duration);
}
Tweener Tweens::To(TweenGetter<Vector2> getter, TweenSetter<Vector2> setter, Vector2 endValue, float duration) {
    return Lerp(std::move(getter), std::move(setter), endValue, duration);
}
Tweener Tweens::To(TweenGetter<Vector3> getter, TweenSetter<Vector3> setter, Vector3 endValue, float duration) {
    return Lerp(std::move(getter), std::move(setter), endValue, duration);
}
Tweener Tweens::To(TweenGetter<Vector4> getter, TweenSetter<Vector4> setter, Vector4 endValue, float duration) {
    return Lerp(std::move(getter), std::move(setter), endValue, duration);
}
Tweener Tweens::To(TweenGetter<Color> getter, TweenSetter<Color> setter, Color endValue, float duration) {
    return Lerp(std::move(getter), std::move(setter), endValue, duration);
}

// The lambdas keep a bare pointer to field, so field must be part of target or live at least as
// long; SetTarget ties the tween to that lifetime.
Tweener Tweens::ToColorOf(Object& target, Color& field, Color endValue, float duration) {
    Color* c = &field;
    return To([c] { return *c; }, [c](Color v) { *c = v; }, endValue, duration).SetTarget(target);
}

// Writes the alpha alone, so changes made to the other channels while the tween plays are kept.
Tweener Tweens::ToAlphaOf(Object& target, Color& field, float endValue, float duration) {
    Color* c = &field;
    return To([c] { return c->a; }, [c](float a) { c->a = a; }, endValue, duration).SetTarget(target);
}

Tweener Tweens::To(TweenGetter<Quaternion> getter, TweenSetter<Quaternion> setter, Quaternion endValue,
                   float duration) {
    detail::SlerpPlugin plugin;
    plugin.end = endValue;
    return Make(std::move(getter), std::move(setter), std::move(plugin), duration);
}

// The end stays in Euler angles instead of becoming a quaternion here: as an orientation 360
// degrees equals 0, so FastBeyond360 would have no turn left to make.
Tweener Tweens::ToRotation(TweenGetter<Quaternion> getter, TweenSetter<Quaternion> setter, Vector3 endEuler,
                           float duration, RotateMode mode) {
    detail::RotationPlugin plugin;
    plugin.end = endEuler;
    plugin.mode = mode;
    return Make(std::move(getter), std::move(setter), std::move(plugin), duration);
}

Tweener Tweens::ToText(TweenGetter<std::string> getter, TweenSetter<std::string> setter, std::string endValue,
                       float duration, bool richTextEnabled, ScrambleMode scrambleMode, std::string scrambleChars) {
    detail::TextPlugin plugin;
    plugin.end = std::move(endValue);
    plugin.richText = richTextEnabled;
    plugin.scrambleMode = scrambleMode;
    plugin.scrambleChars = std::move(scrambleChars);
    return Make(std::move(getter), std::move(setter), std::move(plugin), duration);
}

Tweener Tweens::ToPath(TweenGetter<Vector3> getter, TweenSetter<Vector3> setter, std::vector<Vector3> waypoints,
                       float duration, PathType pathType, int resolution) {
    detail::PathPlugin plugin;
    plugin.waypoints = std::move(waypoints);
    plugin.type = pathType;
    plugin.resolution = resolution;
    return Make(std::move(getter), std::move(setter), std::move(plugin), duration);
}

// The offsets are worked out during this call from the duration given, not when the tween starts,
// so the random swings are already settled when the handle is returned.
Tweener Tweens::Shake(TweenGetter<Vector3> getter, TweenSetter<Vector3> setter, float duration, Vector3 strength,
                      int vibrato, float randomness, bool fadeOut) {
    detail::ShakePlugin plugin;
    plugin.offsets = detail::ShakePlugin::Shake(duration, strength, vibrato, randomness, fadeOut);
    return Make(std::move(getter), std::move(setter), std::move(plugin), duration).SetEase(Ease::Linear);
}

Tweener Tweens::Punch(TweenGetter<Vector3> getter, TweenSetter<Vector3> setter, Vector3 punch, float duration,
                      int vibrato, float elasticity) {
    detail::ShakePlugin plugin;
    plugin.offsets = detail::ShakePlugin::Punch(punch, duration, vibrato, elasticity);
    return Make(std::move(getter), std::move(setter), std::move(plugin), duration);
}

// The return type is written engine::Sequence because inside the class the plain name means this
// method.
engine::Sequence Tweens::Sequence() {
    auto core = std::make_shared<detail::SequenceCore>();
    detail::TweenManager::Instance().Add(core);
    return engine::Sequence(std::move(core));
}

int Tweens::Kill(const Object& target, bool complete) {
    return detail::TweenManager::Instance().Kill(target, complete);
}
void Tweens::KillAll(bool complete) { detail::TweenManager::Instance().KillAll(complete); }
bool Tweens::IsTweening(const Object& target) { return detail::TweenManager::Instance().IsTweening(target); }
int Tweens::TotalPlayingTweens() { return detail::TweenManager::Instance().PlayingCount(); }

// Both times are passed on together, since tweens on game time and on unscaled time advance in the
// same call.
void Tweens::Update(float deltaTime, float unscaledDeltaTime) {
    detail::TweenManager::Instance().Update(deltaTime, unscaledDeltaTime);
}

}  // namespace engine
