#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "engine/math/AnimationCurve.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenCore.h"
#include "engine/tween/TweenTypes.h"

namespace engine {

// A handle to a tween that game code keeps. Handles share the tween, so one whose tween was killed stays safe
// to use: it reads inactive and its controls do nothing. An empty handle (never set) behaves the same.
class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(std::shared_ptr<detail::TweenCore> core) : core_(std::move(core)) {}

    // False once killed (by code, on completion with auto-kill, or with its target or link).
    bool IsActive() const { return core_ && core_->active; }
    bool IsPlaying() const { return core_ && core_->IsPlaying(); }
    bool IsComplete() const { return core_ && core_->complete; }
    // Seconds of all loops (infinity when looping for ever) or of one loop.
    float Duration(bool includeLoops = true) const;
    // Seconds played, without the delay: over all loops, or within the current one.
    float Elapsed(bool includeLoops = true) const;
    int CompletedLoops() const { return core_ ? core_->CompletedLoops() : 0; }

    // With complete, the tween first jumps to its end: one last update at the end value, then the completion.
    void Kill(bool complete = false) {
        if (core_) core_->Kill(complete);
    }
    // To the end of its last loop (not for infinite loops).
    void Complete() {
        if (core_) core_->Complete();
    }
    // Back to the start value and playing again, with its delay unless told otherwise.
    void Restart(bool includeDelay = true) {
        if (core_) core_->Restart(includeDelay);
    }

    explicit operator bool() const { return core_ != nullptr; }
    friend bool operator==(const TweenHandle& a, const TweenHandle& b) { return a.core_ == b.core_; }

    const std::shared_ptr<detail::TweenCore>& core() const { return core_; }

protected:
    std::shared_ptr<detail::TweenCore> core_;
};

// The settings every tween takes, returning the tween for chaining. Settings that shape the timing (loops,
// delay, ease) are read when the tween starts, or when it is added to a sequence.
template <class Self>
class TweenOptions : public TweenHandle {
public:
    using TweenHandle::TweenHandle;

    Self SetEase(Ease ease, float overshoot = EaseFunction::DefaultOvershoot) {
        return Set([&](detail::TweenCore& c) {
            c.ease = ease;
            c.overshoot = overshoot;
            c.easeCurve.reset();
        });
    }
    // The curve's keys from its first to its last time give the eased share (0 the start, 1 the end).
    Self SetEase(const AnimationCurve& curve) {
        return Set([&](detail::TweenCore& c) { c.easeCurve = std::make_shared<AnimationCurve>(curve); });
    }
    // loops -1 plays for ever.
    Self SetLoops(int loops, LoopType loopType = LoopType::Restart) {
        return Set([&](detail::TweenCore& c) {
            c.loops = loops == 0 ? 1 : loops;
            c.loopType = loopType;
        });
    }
    Self SetDelay(float seconds) {
        return Set([&](detail::TweenCore& c) { c.delay = seconds; });
    }
    // True: runs on unscaled time, so a time scale of 0 does not stop it.
    Self SetUpdate(bool unscaledTime) {
        return Set([&](detail::TweenCore& c) { c.unscaledTime = unscaledTime; });
    }
    // False keeps the tween after it completes, to be restarted; it is then killed by code or its link.
    Self SetAutoKill(bool autoKill = true) {
        return Set([&](detail::TweenCore& c) { c.autoKill = autoKill; });
    }
    // The object the tween acts on: Tweens::Kill(target) finds it, and it dies with the object, so its getter
    // and setter are never called once the object is destroyed.
    Self SetTarget(Object& target) {
        return Set([&](detail::TweenCore& c) {
            c.target = Ref<Object>(target);
            c.hasTarget = true;
        });
    }
    // Ties the tween's life to an object: destroying the object kills the tween.
    Self SetLink(Object& gameObject) {
        return Set([&](detail::TweenCore& c) {
            c.link = Ref<Object>(gameObject);
            c.hasLink = true;
        });
    }
    // When the tween first plays (after its delay), and again after each Restart.
    Self OnStart(std::function<void()> action) {
        return Set([&](detail::TweenCore& c) { c.onStart = std::move(action); });
    }
    // After every change of the value.
    Self OnUpdate(std::function<void()> action) {
        return Set([&](detail::TweenCore& c) { c.onUpdate = std::move(action); });
    }
    // At the end of every loop, the last one included.
    Self OnStepComplete(std::function<void()> action) {
        return Set([&](detail::TweenCore& c) { c.onStepComplete = std::move(action); });
    }
    Self OnComplete(std::function<void()> action) {
        return Set([&](detail::TweenCore& c) { c.onComplete = std::move(action); });
    }
    Self Pause() {
        return Set([](detail::TweenCore& c) { c.playing = false; });
    }
    // Resumes a paused tween; a killed or completed one stays as it is.
    Self Play() {
        return Set([](detail::TweenCore& c) { c.playing = c.active; });
    }

protected:
    template <class F>
    Self Set(F&& change) {
        if (core_) change(*core_);
        return static_cast<Self&>(*this);
    }
};

// Any tween: a tweener or a sequence.
class Tween : public TweenOptions<Tween> {
public:
    Tween() = default;
    Tween(const TweenHandle& other) : TweenOptions(other.core()) {}
};

}  // namespace engine
