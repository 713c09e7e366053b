#pragma once

// Registers the types of game/ui.
void RegisterGameUIModule();
