#pragma once

// Registers the types of game/world.
void RegisterWorldModule();
