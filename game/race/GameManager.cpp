#include "game/race/GameManager.h"

#include "engine/core/Log.h"

void GameManager::RealLoadNextLevel() {
    ++loadLevelRequests;
    engine::Log::Info("GameManager: loading the next level");
}
