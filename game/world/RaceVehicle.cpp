/*
 * Traces a trigger's collider back to the vehicle owning it, in narrowing steps: RaceVehicleOf
 * tests the tag and the first collider, RacerOf also requires a place in the current car list, and
 * IsPlayerVehicle compares the owner with the player's object.
 */
#include "game/world/RaceVehicle.h"

#include "engine/core/GameObject.h"
#include "game/race/GameManager.h"
#include "game/race/track/ColliderOwner.h"
#include "game/vehicle/BikeControl.h"
#include "game/vehicle/BikeControlManager.h"
#include "game/vehicle/CarForSelect.h"

CarForSelect* RaceVehicleOf(const engine::Collider& collider, std::string_view tag) {
    engine::GameObject* object = collider.gameObject();
    if (!object->CompareTag(tag) || object->GetComponent<engine::Collider>() != &collider) return nullptr;
    return ColliderOwner(collider)->GetComponent<CarForSelect>();
}

CarForSelect* RacerOf(const engine::Collider& collider, std::string_view tag) {
    CarForSelect* car = RaceVehicleOf(collider, tag);
    if (!car) return nullptr;
    for (const auto& racer : GameManager::Instance()->CurrentCarList)
        if (racer.get() == car) return car;
    return nullptr;
}

bool IsPlayerVehicle(const engine::Collider& collider) {
    const BikeControl* player = BikeControlManager::I()->bikeControl.get();
    // The default tag applies here, so a player's collider tagged otherwise gives false.
    return player && RaceVehicleOf(collider) && ColliderOwner(collider) == player->gameObject();
}
