#pragma once

// Registers the types of game/race. Called once, by RegisterGame() or a test program's start-up.
void RegisterRaceModule();
