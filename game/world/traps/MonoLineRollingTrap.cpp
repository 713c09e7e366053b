/*
 * Rolls an object between two world points with two endless sequences, one for position and one
 * for spin. InitTween builds both paused, and PlayBoth starts them together after firstDelay.
 * PositionIn repeats the timing of the move sequence in plain arithmetic, so a change to the waits
 * or crossings in InitTween has to be made there too.
 */
#include "game/world/traps/MonoLineRollingTrap.h"

#include <cmath>

#include "engine/core/Awaitables.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

namespace {

engine::Task<> PlayBoth(engine::Sequence move, engine::Sequence rotate, float delaySeconds) {
    co_await engine::Delay(static_cast<int>(delaySeconds * 1000));
    move.Play();
    rotate.Play();
}

}  // namespace

void MonoLineRollingTrap::InitTween() {
    if (!root) return;
    // The first crossing is given no start point of its own, so PositionIn needs this to know
    // where a round begins.
    lineStart_ = root->position();
    sequenceMove = engine::Tweens::Sequence();
    sequenceMove.Append(engine::DOMove(*root, array[1], oneRoundTime).SetDelay(roundGap).SetEase(engine::Ease::Linear));
    sequenceMove.Append(engine::DOMove(*root, array[0], oneRoundTime).SetDelay(roundGap).SetEase(engine::Ease::Linear));
    sequenceMove.SetLoops(-1, engine::LoopType::Restart).SetEase(engine::Ease::Linear).SetLink(*gameObject()).Pause();

    // Turns against the sign of the speed, whole turns for the whole crossing.
    const float turn = oneRoundTime * rotateSpeed * 360;
    const float s = rotateSpeed < 0 ? 1.0f : -1.0f;
    const engine::Vector3 start = root->localEulerAngles();
    auto turned = [&](float by) {
        engine::Vector3 end = start;
        // The enum value is used directly as the index of the vector's component.
        end[static_cast<int>(rotateAxis)] += by;
        // Same wait and duration as one crossing, so spin and movement pause and run together.
        return engine::DOLocalRotate(*root, end, oneRoundTime, engine::RotateMode::LocalAxisAdd)
            .SetDelay(roundGap)
            .SetEase(engine::Ease::Linear);
    };
    sequenceRotate = engine::Tweens::Sequence();
    sequenceRotate.Append(turned(s * turn));
    // Without this second part the sequence is one crossing long and loops twice in each round of
    // the move.
    if (isNeedReverse) sequenceRotate.Append(turned(-s * turn));
    // Incremental carries the angle reached into the next loop instead of snapping back to the
    // start.
    sequenceRotate.SetLoops(-1, engine::LoopType::Incremental).SetEase(engine::Ease::Linear).SetLink(*gameObject()).Pause();
    PlayBoth(sequenceMove, sequenceRotate, firstDelay).SetOwner(this);
}

void MonoLineRollingTrap::KillAnim() {
    sequenceMove.Kill();
    sequenceRotate.Kill();
}

engine::Vector3 MonoLineRollingTrap::PositionIn(float seconds) const {
    if (!root) return {};
    if (!sequenceMove.IsPlaying() || oneRoundTime <= 0) return root->position();
    // Each round runs from where the roller first stood to the far end and back to the near one.
    float t = std::fmod(sequenceMove.Elapsed(false) + seconds, 2 * (roundGap + oneRoundTime));
    // With roundGap 1 and oneRoundTime 4 a round lasts 10 seconds. At t 9, taking off the first
    // wait and crossing leaves 4; less the second wait that is 3 of 4 seconds, so the roller is
    // 0.75 of the way back.
    if (t < roundGap) return lineStart_;
    t -= roundGap;
    if (t < oneRoundTime) return engine::Vector3::Lerp(lineStart_, array[1], t / oneRoundTime);
    t -= oneRoundTime;
    if (t < roundGap) return array[1];
    return engine::Vector3::Lerp(array[1], array[0], (t - roundGap) / oneRoundTime);
}
