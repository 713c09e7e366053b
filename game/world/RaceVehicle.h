#pragma once

#include <string_view>

#include "engine/physics/Collider.h"

class CarForSelect;

// The race vehicle a track object's trigger sees: a collider tagged `tag` on one of the vehicle's children.
// A vehicle object with several colliders reports through its first, so each crossing counts once.
CarForSelect* RaceVehicleOf(const engine::Collider& collider, std::string_view tag = "Car");
// The same, among the race's vehicles only (GameManager.CurrentCarList).
CarForSelect* RacerOf(const engine::Collider& collider, std::string_view tag = "Car");
// Whether the collider is the player's vehicle's (BikeControlManager's controller).
bool IsPlayerVehicle(const engine::Collider& collider);
