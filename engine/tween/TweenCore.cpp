/*
 * Runs the clock that tweeners and sequences share. Update spends frame time on the delay and
 * hands the rest to Goto, which turns elapsed time into a loop and a position, renders it and
 * fires the callbacks in the order start, update, step, complete. A callback may kill the tween,
 * so active is checked again before going on.
 */
#include "engine/tween/TweenCore.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::detail {

void TweenCore::Update(float deltaTime) {
    if (!IsPlaying()) return;
    if (!IsTargetAlive()) {
        Kill(false);
        return;
    }
    if (!delayDone) {
        elapsedDelay += deltaTime;
        if (elapsedDelay < delay) return;
        // Time beyond the delay goes into the motion: with a delay of 0.5 and 0.52 waited, the
        // tween starts 0.02 in.
        deltaTime = elapsedDelay - delay;
        delayDone = true;
    }
    Goto(Elapsed() + deltaTime);
}

void TweenCore::Goto(float elapsed) {
    if (!active) return;
    if (!IsTargetAlive()) {
        // A child in a sequence is left unrendered but not killed here, as the sequence owns it.
        if (!sequenced) Kill(false);
        return;
    }
    if (!startupDone) {
        startupDone = true;
        if (!Startup()) {
            Kill(false);
            return;
        }
    }
    if (!started) {
        started = true;
        if (onStart) {
            onStart();
            if (!active) return;
        }
    }
    const bool wasComplete = complete;
    const int loopsBefore = CompletedLoops();
    const bool toEnd = elapsed >= Duration();
    // The end is a case of its own because division would overshoot: 3 loops of 2 s at 6 s would
    // give loop 3 at position 0, while this gives loop 2 at position 2.
    if (toEnd) {
        loop_ = loops - 1;
        position_ = duration;
    } else if (duration > 0.0f) {
        elapsed = std::max(elapsed, 0.0f);
        loop_ = static_cast<int>(std::floor(elapsed / duration));
        position_ = std::clamp(elapsed - static_cast<float>(loop_) * duration, 0.0f, duration);
    } else {
        loop_ = 0;
        position_ = 0.0f;
    }
    complete = toEnd;
    Render(loop_, position_);
    if (!active) return;
    if (onUpdate) {
        onUpdate();
        if (!active) return;
    }
    // One long step can pass several loops: going from loop 0 to loop 2 fires this twice.
    for (int i = loopsBefore; i < CompletedLoops() && onStepComplete; ++i) {
        onStepComplete();
        if (!active) return;
    }
    if (toEnd && !wasComplete) {
        if (onComplete) {
            onComplete();
            if (!active) return;
        }
        if (autoKill && !sequenced) Kill(false);
    }
}

void TweenCore::Complete() {
    if (!active || complete || loops < 0) return;
    delayDone = true;
    Goto(Duration());
}

void TweenCore::Kill(bool completeFirst) {
    if (!active) return;
    if (completeFirst) Complete();
    active = false;
    playing = false;
    Killed();
}

void TweenCore::Restart(bool includeDelay) {
    if (!active) return;
    ResetRun();
    // Before start-up there is no start value to show, so only the state is reset.
    if (startupDone && IsTargetAlive()) {
        loop_ = 0;
        position_ = 0.0f;
        Render(0, 0.0f);
        if (!active) return;
    }
    playing = true;
    if (includeDelay) {
        delayDone = false;
        elapsedDelay = 0.0f;
    }
}

void TweenCore::ResetRun() {
    complete = false;
    started = false;
}

float TweenCore::Duration() const {
    return loops < 0 ? std::numeric_limits<float>::infinity() : duration * static_cast<float>(loops);
}

float TweenCore::Elapsed() const {
    return complete ? Duration() : static_cast<float>(loop_) * duration + position_;
}

int TweenCore::CompletedLoops() const { return complete ? loops : loop_; }

bool TweenCore::IsTargetAlive() const {
    return (!hasTarget || target.IsAlive()) && (!hasLink || link.IsAlive());
}

float TweenCore::EasedShare(int loop, float position) const {
    float u = duration > 0.0f ? position / duration : 1.0f;
    // Flipped before easing, so the way back retraces the same curve: a quarter into an odd loop
    // eases 0.75.
    if (loopType == LoopType::Yoyo && loop % 2 == 1) u = 1.0f - u;
    if (easeCurve) {
        if (easeCurve->length() == 0) return u;
        const float first = (*easeCurve)[0].time;
        const float last = (*easeCurve)[easeCurve->length() - 1].time;
        return easeCurve->Evaluate(first + u * (last - first));
    }
    return EaseFunction::Evaluate(ease, u, overshoot);
}

}  // namespace engine::detail
