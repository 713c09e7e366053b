/*
 * Moves moveRoot between highY and lowY in an endless sequence that starts after firstDelayTime.
 */
#include "game/world/traps/MonoMoveUpAndDownTrap.h"

#include "engine/core/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "game/world/traps/TrapStart.h"

void MonoMoveUpAndDownTrap::InitTween() {
    isAllowHit = false;
    if (isInit) return;
    isInit = true;
    if (!moveRoot) return;
    sequence = engine::Tweens::Sequence();
    sequence.Append(engine::DOLocalMoveY(*moveRoot, highY, moveToHighTime).SetDelay(gapTime).SetEase(engine::Ease::OutQuart));
    // The delay comes before the descent, so stayLowTime is spent at highY; the wait before the
    // rise is gapTime.
    sequence.Append(engine::DOLocalMoveY(*moveRoot, lowY, moveToLowTime).SetDelay(stayLowTime));
    sequence.SetLoops(-1, engine::LoopType::Restart).SetLink(*gameObject()).Pause();
    PlayAfterDelay(sequence, firstDelayTime).SetOwner(this);
}
