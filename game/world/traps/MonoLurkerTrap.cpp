/*
 * Moves the child named "stabs" up and down in an endless sequence and sets isAllowHit from its
 * height after each update. The heights come from virtual methods, so a subclass can change them
 * and keep the motion.
 */
#include "game/world/traps/MonoLurkerTrap.h"

#include "engine/core/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "game/world/traps/TrapStart.h"

void MonoLurkerTrap::InitTween() {
    isAllowHit = false;
    if (isInit) return;
    isInit = true;
    lurker = transform()->Find("stabs");
    if (!lurker) return;
    sequence = engine::Tweens::Sequence();
    // Top and bottom heights are read once, as the sequence is built; EnablePos is read at every
    // update.
    sequence.Append(engine::DOLocalMoveY(*lurker, TopPos(), goUpTime).SetDelay(gapTime).SetEase(engine::Ease::OutQuart));
    sequence.Append(engine::DOLocalMoveY(*lurker, BotPos(), goDownTime).SetDelay(stayTopTime));
    sequence.SetLoops(-1, engine::LoopType::Restart).SetLink(*gameObject()).Pause();
    sequence.OnUpdate([this] { OnTweenUpdate(); });
    PlayAfterDelay(sequence, firstDelayTime).SetOwner(this);
}

void MonoLurkerTrap::OnTweenUpdate() {
    // With the default threshold of -0.8, a height of -0.5 allows a hit and -1.04 doesn't.
    if (lurker) isAllowHit = lurker->localPosition().y > EnablePos();
}
