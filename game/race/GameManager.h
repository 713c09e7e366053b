#pragma once

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/assets/AssetReference.h"
#include "engine/assets/AsyncOperationHandle.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"
#include "engine/core/Transform.h"
#include "game/frame/managers/AbsManager.h"
#include "game/frame/managers/LoadingData.h"
#include "game/race/levels/LevelSave.h"
#include "game/race/levels/MonoLevelConst.h"
#include "game/race/route/MonoCarValidArea.h"
#include "game/world/ai/SO_AIConfig.h"

class CarForSelect;
class LevelInfo;
class PerformanceLinkedLevelInfo;
class RespawnInfo_New;

// What the result screen shows of a finished normal level.
class ViewResultWinData {
public:
    int levelID = 0;
    int rank = 0;
    int gold = 0;
    int passProgress = 0;
};

// The race flow: owns the level save, chooses and loads the next level, spawns the racers, answers the
// finish with the podium, the reward and the save, and tears the level down before the next one.
class GameManager : public AbsManagerSingleton<GameManager> {
public:
    static constexpr const char* DAY_ONE_OLD_USER_KEY = "DAY_ONE_OLD_USER_KEY";
    static constexpr const char* RoleChildPath = "lean_group/lean_group_1/role_root/role";

    void Init() override;

    // Chooses the next level (the open boss level, else the level order's next) and loads its tier variant.
    void RealLoadNextLevel();
    void LoadNextLevel() { RealLoadNextLevel(); }

    // The normal levels the player has reached (0 without a save) and, with the bosses, all levels.
    int levelCount() const { return hasSave_ ? levelSave.levelCount : 0; }
    int totalLevelCount() const;

    float levelBeginTime = 0;
    engine::Ref<engine::GameObject> LevelRoot;
    int currentUploadLevelID = 0;
    int currentUploadLevelType = 0;  // 1 normal, 2 boss
    std::vector<engine::Ref<CarForSelect>> CurrentCarList;
    std::string currentLevelStandardName;
    engine::Ref<engine::GameObject> cm_end;
    engine::Ref<engine::GameObject> tempAimForEndGame;
    std::vector<AIConfig> currentAiConfigList;
    // The last checkpoint the player's vehicle entered while racing.
    engine::Ref<MonoCarValidArea> respownArea;
    bool isFirstUploadAppLoading = true;
    int levelLoadComponentCount = 0;
    bool isDayOneOldUser = false;
    bool isNeedToReduceFpsLevelInLoading = false;
    engine::AssetReference lastAssetReference;
    engine::AsyncOperationHandle<engine::GameObject> lastAO;
    LevelSave levelSave;
    LoadingData levelLoadingData;
    LoadingData loadingDataForDownload;
    float loadingProgress = 0;
    engine::Ref<engine::GameObject> InGameObjsRoot, SelectCarObjsRoot, GarageObjsRoot;
    LevelSkyBox lastSkyBox;
    bool hasLastSkyBox = false;
    ViewResultWinData lastResult;
    // Loads a level template by its reference; the addressable loader unless a test puts its own.
    std::function<engine::AsyncOperationHandle<engine::GameObject>(const engine::AssetReference&)> levelLoader;
    // Draws of the random level cycle; tests seed it.
    std::function<int(int count)> randomIndex;

    MonoLevelConst* monoLevelConst();

    // Level choice.
    void OnLoadLevelFinish(engine::GameObject* level, int carCount);
    void CheckLevelLoadFinishCount();

    // Spawning.
    void CreatePlayerCar(const engine::Transform* createPos);
    void SetCurrentCar(const engine::GameObject& carTemplate, const engine::Transform* createPos);
    void CreateAICar();
    void InitSingleAiCar(const engine::GameObject& carTemplate, const AIConfig& row, int slot, bool useTacticsGroup);

    // Background downloads of the variants of the coming boss level and of the later levels, one batch at a
    // time; their share done by size; whether all are done.
    engine::Task<> DownLoadLevel();
    float GetDownLoadProgress() const;
    void DownLoadCheckFinish();

    // Finish, reward and save.
    void OnPlayerArriveFinishArea();
    void AddAndSaveLevel();
    void DestroyEndCamera();

    // A checkpoint entered: the player's spawn area, or an opponent's respawn mark.
    void SetPlayerSpawnArea(MonoCarValidArea* spawnArea);
    void SaveRespawnPos(engine::GameObject* go, MonoCarValidArea* spawnPoint);

    // Teardown: the racers and the level go, then the next level loads.
    engine::Task<> OnReleaseCurrentLevel();

    // Scene roots: the race level, the vehicle selection and the garage are shown one at a time.
    void SetRootState(bool inGame, bool select, bool garage);
    void GetRootState(bool& inGame, bool& select, bool& garage) const;

private:
    void CreateRoots();
    void LoadSave();
    void SaveLevel();
    // The level template refused: logged naming the level, and the player goes back to the home screen.
    void RefuseLevel(const std::string& levelName, const std::string& fault);
    engine::Task<> LoadLevel(engine::AssetReference reference, std::string name, int carCount);
    void FreezeUntilReleased(engine::GameObject& car, bool reparent);
    void PlacePlayerOnPodium(int rank);
    void MakeEndCamera();
    void OnNormalResult(int rank);
    void OnBossResult(int rank);
    // The level and its opponents' roster row, both from the same clamped index.
    int ChosenLevelIndex() const;
    const AiArray* RosterRow() const;

    bool hasSave_ = false;
    engine::Ref<engine::GameObject> loadedTemplate_;
    engine::Ref<MonoLevelConst> monoLevelConst_;
};
