#pragma once

// Registers the types of game/vehicle.
void RegisterVehicleModule();
