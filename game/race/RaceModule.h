#pragma once

// Registers the types of game/race.
void RegisterRaceModule();
