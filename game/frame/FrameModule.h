#pragma once

// Registers the types of game/frame. Called once, by RegisterGame() or a test program's start-up.
void RegisterFrameModule();
