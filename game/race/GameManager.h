#pragma once

#include "game/frame/managers/AbsManager.h"

// The race flow. Stands in for the subsystem's manager until it is built: the start-up initialises it in
// order and the launch gate asks it for the first level.
class GameManager : public AbsManagerSingleton<GameManager> {
public:
    void Init() override {}
    // Loads the next level; for now it only counts and logs the request.
    void RealLoadNextLevel();

    int loadLevelRequests = 0;
    // The normal-level count the player has reached; a fresh save starts at 1.
    int levelCount = 1;
};
