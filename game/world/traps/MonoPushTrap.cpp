/*
 * Pushes a plate out along its local z while a rod stretches with it, then draws both back,
 * endlessly.
 */
#include "game/world/traps/MonoPushTrap.h"

#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "game/world/traps/TrapStart.h"

void MonoPushTrap::InitTween() {
    if (!bar || !plan) return;
    engine::Transform& plate = *plan->transform();
    engine::Transform& rod = *bar->transform();
    sequence = engine::Tweens::Sequence();
    sequence.Append(engine::DOLocalMoveZ(plate, targetZ, pushTime).SetDelay(gapTime).SetEase(engine::Ease::OutQuart));
    // Inserted at 0 with the plate's delay, duration and ease, so both move as one; targetZ 3
    // scales the rod to 9.
    sequence.Insert(0, engine::DOScaleZ(rod, targetZ * 3, pushTime).SetDelay(gapTime).SetEase(engine::Ease::OutQuart));
    sequence.Append(engine::DOLocalMoveZ(plate, 0.5f, goBackTime).SetDelay(stayTopTime).SetEase(engine::Ease::Linear));
    // Insert takes a time from the sequence's start: the defaults give 1 + 0.3 + 0.3 = 1.6
    // seconds, just when the plate's return begins.
    sequence.Insert(gapTime + pushTime + stayTopTime, engine::DOScaleZ(rod, 1.5f, goBackTime).SetEase(engine::Ease::Linear));
    sequence.SetLoops(-1, engine::LoopType::Restart).SetLink(*gameObject()).Pause();
    PlayAfterDelay(sequence, firstDelayTime).SetOwner(this);
}
