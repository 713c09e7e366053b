#pragma once

// Registers the engine's and every subsystem's types, loaders and hooks (engine::RegisterEngine and the
// subsystems' Register...Module). The program calls it once at start-up; later calls do nothing.
void RegisterGame();
