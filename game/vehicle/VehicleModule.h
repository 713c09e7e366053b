#pragma once

// Registers the types of game/vehicle. Called once, by RegisterGame() or a test program's start-up.
void RegisterVehicleModule();
