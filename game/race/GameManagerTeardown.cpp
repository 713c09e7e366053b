// Taking a level down before the next one, and the spawn areas the racers leave on the way.
#include "engine/assets/Addressables.h"
#include "engine/core/Awaitables.h"
#include "engine/core/Object.h"
#include "game/frame/managers/MyAAManager.h"
#include "game/frame/sound/SoundManager.h"
#include "game/race/GameManager.h"
#include "game/frame/l10n/iCleanUp.h"
#include "game/vehicle/BikeControlManager.h"
#include "game/vehicle/CarForSelect.h"
#include "game/world/ai/MyCarAIManager.h"

// Takes the current level down in stages, then starts loading the next one, and records where a
// car respawns. The cars and the level's clean-up components go first, while LevelRoot still
// exists; the root is destroyed after one delay and its asset handles are released after another.
// SaveRespawnPos tells the player's car, slot 0 of CurrentCarList, from the rest and sends only
// that one to SetPlayerSpawnArea.
engine::Task<> GameManager::OnReleaseCurrentLevel() {
    if (tempAimForEndGame) engine::Object::Destroy(tempAimForEndGame);
    tempAimForEndGame = nullptr;
    DestroyEndCamera();
    SoundManager::Instance()->ClearAll();
    for (auto& car : CurrentCarList)
        if (car) car->SelfDestroy(true);
    if (MonoLevelConst* level = monoLevelConst()) {
        for (auto& component : level->lifeList)
            if (auto* life = dynamic_cast<iCleanUp*>(component.get())) life->CleanUp();
    }
    co_await engine::Delay(50);
    if (LevelRoot) engine::Object::Destroy(LevelRoot);
    co_await engine::Delay(100);
    // The handle and the reference are blanked once released, so a later teardown does not release
    // them twice.
    if (lastAO.IsValid()) engine::Addressables::Release(lastAO);
    lastAO = {};
    if (!lastAssetReference.RuntimeKey().empty()) MyAAManager::Instance()->Release(lastAssetReference);
    lastAssetReference = {};
    LevelRoot = nullptr;
    monoLevelConst_ = nullptr;
    LoadNextLevel();
}

void GameManager::SetPlayerSpawnArea(MonoCarValidArea* spawnArea) {
    const bool colliding = !CurrentCarList.empty() && CurrentCarList[0] && CurrentCarList[0]->isCarColliderEnable;
    // With the collider off or no projector, the earlier area stays the respawn point.
    if (BikeControlManager::I()->carProjector && colliding) respownArea = spawnArea;
}

void GameManager::SaveRespawnPos(engine::GameObject* go, MonoCarValidArea* spawnPoint) {
    if (!CurrentCarList.empty() && CurrentCarList[0] && CurrentCarList[0]->gameObject() == go) SetPlayerSpawnArea(spawnPoint);
    else MyCarAIManager::Instance()->SaveAICarRespawnPos(go);
}
