/*
 * Swings a pivot between `angleBegin` and `angleEnd` in an endless two-part sequence. Awake finds
 * the pivot by child name and sets its resting angle; InitTween then builds the loop paused and
 * hands it to PlayAfterDelay. Without a pivot no sequence is built.
 */
#include "game/world/traps/MonoSmashHammerTrap.h"

#include "engine/core/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "game/world/traps/TrapStart.h"

namespace {

// A curve the level leaves empty eases linearly.
template <class T>
T Eased(T tween, const engine::AnimationCurve& curve) {
    return curve.length() > 0 ? tween.SetEase(curve) : tween.SetEase(engine::Ease::Linear);
}

}  // namespace

void MonoSmashHammerTrap::Awake() {
    AbsTrapBase::Awake();
    rotatePoint = transform()->Find("rotatePoint");
    hammer = transform()->Find("rotatePoint/hammer");
    if (rotatePoint) rotatePoint->SetLocalEulerAngles({0, 0, angleBegin});
}

void MonoSmashHammerTrap::InitTween() {
    if (!rotatePoint) return;
    sequence = engine::Tweens::Sequence();
    sequence.Append(Eased(engine::DOLocalRotate(*rotatePoint, {0, 0, angleEnd}, smashDownTime).SetDelay(stayTime), smashCurve));
    // Ending on `angleBegin` lets the loop restart without a jump; the default times add up to 1 +
    // 0.3 + 0.2 + 0.3 = 1.8 seconds.
    sequence.Append(Eased(engine::DOLocalRotate(*rotatePoint, {0, 0, angleBegin}, upTime).SetDelay(holdTime), upCurve));
    sequence.SetLoops(-1, engine::LoopType::Restart).SetLink(*gameObject()).Pause();
    PlayAfterDelay(sequence, startDelay).SetOwner(this);
}
