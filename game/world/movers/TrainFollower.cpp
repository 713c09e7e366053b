/*
 * Awake puts a DynamicTrainTrigger on the start trigger's object and points it back at this train.
 * The player's crossing then reaches OnTrigger, which shows the train and sets it moving, and
 * OnStop ends the run; isPlaying turns away crossings in between. The Sync methods copy the
 * locomotive's settings to the carriages, and OnTimeChanged hands it the travel time.
 */
#include "game/world/movers/TrainFollower.h"

#include "engine/core/GameObject.h"
#include "game/world/RaceVehicle.h"

void TrainFollower::Awake() {
    if (!triggerBegin) return;
    auto* trigger = triggerBegin->gameObject()->AddComponent<DynamicTrainTrigger>();
    // Until this link is set the trigger ignores crossings.
    trigger->follower = this;
}

void TrainFollower::SetTrainActive(bool active) {
    if (follower) follower->gameObject()->SetActive(active);
    for (auto& carriage : CarriageArray)
        if (carriage) carriage->gameObject()->SetActive(active);
}

void TrainFollower::OnTrigger() {
    // Without a locomotive isPlaying stays false, as no run has begun.
    if (isPlaying || !follower) return;
    isPlaying = true;
    SetTrainActive(true);
    // Placed before following is switched on, so a new run begins at beginPosition and not where
    // the last one ended.
    follower->SetPercent(beginPosition);
    follower->follow = true;
}

void TrainFollower::OnStop() {
    isPlaying = false;
    if (follower) follower->follow = false;
    // With isFinishHide off, the train stays in view where it stopped.
    if (isFinishHide) SetTrainActive(false);
}

void TrainFollower::SyncDistance() {
    if (!follower) return;
    for (auto& carriage : CarriageArray) {
        if (!carriage) continue;
        carriage->clipFrom = follower->clipFrom;
        carriage->clipTo = follower->clipTo;
    }
}

void TrainFollower::SyncOffset() {
    if (!follower) return;
    for (auto& carriage : CarriageArray)
        if (carriage) carriage->motionOffset = follower->motionOffset;
}

void TrainFollower::OnTimeChanged() {
    if (follower) follower->followDuration = time;
}

void DynamicTrainTrigger::OnTriggerEnter(engine::Collider& other) {
    // The vehicle root carries "CarRoot" but no collider of its own: its "Car" collider stands for it.
    if (follower && IsPlayerVehicle(other)) follower->OnTrigger();
}
