#pragma once

// Registers the types of game/garage. Called once, by RegisterGame() or a test program's start-up.
void RegisterGarageModule();
