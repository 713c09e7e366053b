#pragma once

// Registers the types of game/ui. Called once, by RegisterGame() or a test program's start-up.
void RegisterGameUIModule();
