#include "game/race/GameManager.h"

#include "engine/core/Log.h"

void GameManager::RealLoadNextLevel() {
    ++loadLevelRequests;
    engine::Log::Info("GameManager: 加载下一关");
}
