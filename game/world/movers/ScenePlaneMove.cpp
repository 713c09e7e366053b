/*
 * beenPlay lets one crossing through; LevelReset, which Awake also calls, clears it and sends the
 * animator back to state 0.
 */
#include "game/world/movers/ScenePlaneMove.h"

#include "engine/core/GameObject.h"
#include "game/world/RaceVehicle.h"

void ScenePlaneMove::LevelReset() {
    beenPlay = false;
    if (animatior) animatior->SetInteger(StateNum, 0);
}

void ScenePlaneMove::OnTriggerEnter(engine::Collider& other) {
    if (beenPlay || !IsPlayerVehicle(other)) return;
    if (animatior) animatior->SetInteger(StateNum, num);
    beenPlay = true;
}
