#pragma once

// Registers the types of game/garage.
void RegisterGarageModule();
