#pragma once

// Registers the types of game/world. Called once, by RegisterGame() or a test program's start-up.
void RegisterWorldModule();
