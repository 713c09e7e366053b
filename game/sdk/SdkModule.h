#pragma once

// Registers the types of game/sdk. Called once, by RegisterGame() or a test program's start-up.
void RegisterSdkModule();
