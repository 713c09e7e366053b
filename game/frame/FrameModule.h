#pragma once

// Registers the types of game/frame.
void RegisterFrameModule();
