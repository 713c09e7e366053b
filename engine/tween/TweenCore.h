#pragma once

#include <functional>
#include <memory>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenTypes.h"

namespace engine::detail {

// Timing shared by tweeners and sequences: delay, loops, ease, callbacks, play state and the life of the
// target and link objects. Tweens live in shared ownership between the manager, their sequence and the
// handles game code keeps, so a handle to a killed tween stays safe to use.
class TweenCore {
public:
    TweenCore() = default;
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;
    virtual ~TweenCore() = default;

    // Advances a top-level tween by one frame's time, its delay first.
    void Update(float deltaTime);
    // Moves to an elapsed time over all loops (0 .. Duration()), applying the value and firing the callbacks
    // the move passes. Sequences drive their children with it.
    void Goto(float elapsed);
    // To the end of the last loop, with its last update and completion; tweens with infinite loops can't.
    void Complete();
    void Kill(bool complete);
    // Back to the start value and playing; the start callback fires again.
    void Restart(bool includeDelay);
    // Unsets complete and started, so that the next move fires the start callback again.
    void ResetRun();

    float LoopDuration() const { return duration; }
    // Infinity for infinite loops.
    float Duration() const;
    float Elapsed() const;
    // Loops finished so far (all of them once complete).
    int CompletedLoops() const;
    bool IsTargetAlive() const;
    bool IsPlaying() const { return active && playing && !complete; }

    // Settings.
    Ease ease = Ease::OutQuad;
    float overshoot = EaseFunction::DefaultOvershoot;
    std::shared_ptr<const AnimationCurve> easeCurve;
    float duration = 0.0f;  // of one loop; units per second until start-up for speed-based tweeners
    int loops = 1;          // -1: for ever
    LoopType loopType = LoopType::Restart;
    float delay = 0.0f;
    bool unscaledTime = false;
    bool autoKill = true;
    bool speedBased = false;
    Ref<Object> target;
    Ref<Object> link;
    bool hasTarget = false;
    bool hasLink = false;
    std::function<void()> onStart;
    std::function<void()> onUpdate;
    std::function<void()> onStepComplete;
    std::function<void()> onComplete;

    // State.
    bool active = true;    // false once killed
    bool playing = true;   // tweens play as soon as they are made
    bool complete = false;
    bool started = false;  // the start callback has fired for this run
    bool startupDone = false;
    bool delayDone = false;
    float elapsedDelay = 0.0f;
    bool sequenced = false;   // a sequence owns and drives it
    int incrementOffset = 0;  // loops of an incremental sequence around it

protected:
    // Reads start values (once); false when the tween cannot run and is to be killed.
    virtual bool Startup() = 0;
    // Shows the tween at a position of one loop.
    virtual void Render(int loop, float position) = 0;
    // After the tween is killed (sequences kill their children).
    virtual void Killed() {}
    // Eased share of the loop at a position, the way back of yoyo loops included.
    float EasedShare(int loop, float position) const;

    int loop_ = 0;
    float position_ = 0.0f;
};

}  // namespace engine::detail
