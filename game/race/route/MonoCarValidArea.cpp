/*
 * Passes whatever enters or leaves a trigger volume to the group under the area's id, unfiltered,
 * as the group does its own checks. A checkpoint also saves a respawn mark.
 */
#include "game/race/route/MonoCarValidArea.h"

#include "engine/core/LayerMask.h"
#include "game/race/GameManager.h"
#include "game/race/route/MonoCarValidAreaGroup.h"
#include "game/race/track/ColliderOwner.h"
#include "game/vehicle/CarForSelect.h"

namespace {

// A vehicle's body collider: our vehicles carry it on a child, on the "carbody" layer.
engine::GameObject* VehicleOf(const engine::Collider& collider) {
    if (collider.gameObject()->layer != engine::LayerMask::NameToLayer("carbody")) return nullptr;
    engine::GameObject* owner = ColliderOwner(collider);
    return owner && owner->GetComponent<CarForSelect>() ? owner : nullptr;
}

}  // namespace

void MonoCarValidArea::OnTriggerEnter(engine::Collider& other) {
    if (group) group->OnEnter(other, id);
    // Marks are saved for opponents as well as the player; a collider without a vehicle behind it
    // saves none.
    if (!isInvisableCheckPoint) return;
    if (engine::GameObject* vehicle = VehicleOf(other)) GameManager::Instance()->SaveRespawnPos(vehicle, this);
}

void MonoCarValidArea::OnTriggerExit(engine::Collider& other) {
    if (group) group->OnExit(other, id);
}
