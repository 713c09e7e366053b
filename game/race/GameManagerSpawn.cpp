// Placing the racers of a loaded level on their start slots.
#include <stdexcept>

#include "engine/assets/Addressables.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/physics/Rigidbody.h"
#include "game/frame/managers/MonoAssist.h"
#include "game/frame/tables/SO_CarConfig.h"
#include "game/frame/tables/SO_ModuleUnlockByLevel.h"
#include "game/garage/CarPaintAndUpgrade.h"
#include "game/garage/GarageManager.h"
#include "game/race/BossManager.h"
#include "game/race/GameManager.h"
#include "game/race/levels/SO_AboutBoss.h"
#include "game/race/levels/SO_NormalLevel.h"
#include "game/vehicle/BikeControlManager.h"
#include "game/vehicle/CarForSelect.h"
#include "game/vehicle/visuals/MonoMotorGestureController.h"
#include "game/world/ai/MyAICar.h"

namespace {

// The race template of a vehicle, loaded at once: the frame waits for it.
engine::GameObject* LoadVehicleTemplate(int carId) {
    for (const CarConfig& row : SO_CarConfig::Instance()->CarConfigList) {
        if (row.CarID != carId) continue;
        engine::GameObject* loaded = engine::Addressables::LoadAssetAsync<engine::GameObject>(row.AAPath).WaitForCompletion();
        // A failed load or an unknown id throws instead of returning null, which is why callers
        // dereference the result directly.
        if (!loaded) throw std::runtime_error("vehicle template \"" + row.AAPath + "\" did not load");
        return loaded;
    }
    throw std::out_of_range("SO_CarConfig: no vehicle " + std::to_string(carId));
}

// Leaves vertical movement free and blocks sideways movement and rotation, so a released vehicle
// can settle onto the ground without leaving its slot or tipping over.
constexpr engine::RigidbodyConstraints OnlyVertical = engine::RigidbodyConstraints::FreezePositionX |
                                                      engine::RigidbodyConstraints::FreezePositionZ |
                                                      engine::RigidbodyConstraints::FreezeRotation;

}  // namespace

void GameManager::FreezeUntilReleased(engine::GameObject& car, bool reparent) {
    // Held through a Ref because the vehicle may be destroyed before the delayed action runs.
    engine::Ref<engine::GameObject> held(&car);
    if (auto* body = car.GetComponent<engine::Rigidbody>()) {
        // Leftover motion is cleared, so the vehicle starts from rest when it is released.
        body->SetVelocity({});
        body->SetAngularVelocity({});
        body->SetIsKinematic(true);
        body->constraints = OnlyVertical;
    }
    MonoAssist::Instance()->AddOneTimeAction(0.1f, [this, held, reparent] {
        if (!held) return;
        // Lifts just the kinematic state; the constraints set above stay in place.
        if (auto* body = held->GetComponent<engine::Rigidbody>()) body->SetIsKinematic(false);
        // Needed for the player's vehicle, which is instantiated without a parent. Opponents are
        // created under the race root and pass false. The world pose is kept.
        if (reparent && InGameObjsRoot) held->transform()->SetParent(InGameObjsRoot->transform(), true);
    });
}

// Expects CurrentCarList to have been sized already, as OnLoadLevelFinish does before scheduling
// this.
void GameManager::CreatePlayerCar(const engine::Transform* createPos) {
    const CarDataStorage record = GarageManager::Instance()->currentSelectData;
    SetCurrentCar(*LoadVehicleTemplate(record.CarId), createPos);
    CarForSelect* car = CurrentCarList[0].get();
    if (auto* dressing = car->GetComponent<CarPaintAndUpgrade>()) dressing->SetUpgradeAndPaint(record, true);
    const auto& unlock = SO_ModuleUnlockByLevel::Instance()->UnlockDic();
    // Below the unlock level the shield is closed: with an unlock at 8, a total of 7 closes it and
    // 8 leaves it as it is. So does a missing unlock entry.
    if (auto it = unlock.find(ModuleUnlockByLevelEnum::Shield); it != unlock.end() && totalLevelCount() < it->second)
        car->SetShieldOpen(false);
    // Stays off until Game_LevelBegin, whose handler in Init turns it on.
    car->isCarColliderEnable = false;
    if (auto* gesture = car->GetComponent<MonoMotorGestureController>()) gesture->Init();
    loadingProgress = 0.6f;
}

void GameManager::SetCurrentCar(const engine::GameObject& carTemplate, const engine::Transform* createPos) {
    MonoLevelConst* level = monoLevelConst();
    // Without a given position the player starts on slot 0, or on slot 2 in a boss level, where
    // the opponent takes slot 1. In CurrentCarList the player is at 0 either way.
    if (!createPos) createPos = level->beginPosList[BossManager::Instance()->isOpenBossLevel ? 2 : 0].get();
    engine::GameObject* go = engine::Object::Instantiate(carTemplate, createPos->position(), createPos->rotation());
    go->SetActive(true);
    if (engine::Transform* role = go->transform()->Find(RoleChildPath)) role->gameObject()->SetActive(true);
    go->name = carTemplate.name;
    auto* car = go->GetComponent<CarForSelect>();
    car->InitByConfig(GarageManager::Instance()->currentSelectData, true, false);
    BikeControlManager::I()->isControl = false;
    // The former vehicle goes once its replacement exists, and the slot is overwritten right
    // after, so this can also swap vehicles.
    if (CurrentCarList[0]) CurrentCarList[0]->SelfDestroy(true);
    CurrentCarList[0] = car;
    FreezeUntilReleased(*go, true);
}

void GameManager::CreateAICar() {
    currentAiConfigList.clear();
    const SO_AIConfig& table = *SO_AIConfig::Instance();
    if (BossManager::Instance()->isOpenBossLevel) {
        const BossConfig* boss = BossManager::Instance()->GetBossConfig();
        const AIConfig* row = boss ? table.Find(boss->AiID) : nullptr;
        // The error is logged and the boss slot stays null; the level still finishes loading.
        if (!row) {
            engine::Log::ErrorF("Level \"{0}\": boss opponent {1} has no row in SO_AIConfig", currentLevelStandardName,
                                boss ? boss->AiID : 0);
            return;
        }
        InitSingleAiCar(*LoadVehicleTemplate(row->CarID), *row, 1, true);
        loadingProgress = 0.6f;
        return;
    }
    const AiArray* roster = RosterRow();
    if (!roster) return;
    const int size = roster->Length();
    // Group tactics for one of the first two slots and one of the next two.
    const int tacticsA = 1 + randomIndex(2), tacticsB = 3 + randomIndex(2);
    // Slot k takes roster entry k - 1, because slot 0 is the player's. The list size is a second
    // bound, protecting the write in InitSingleAiCar.
    for (int k = 1; k <= size && k < static_cast<int>(CurrentCarList.size()); ++k) {
        const AIConfig* row = table.Find((*roster)[k - 1]);
        if (!row) {
            engine::Log::ErrorF("Level \"{0}\": opponent {1} has no row in SO_AIConfig; the race goes on without it",
                                currentLevelStandardName, (*roster)[k - 1]);
            continue;
        }
        InitSingleAiCar(*LoadVehicleTemplate(row->CarID), *row, k, k == tacticsA || k == tacticsB);
        // Shares 0.3 among the roster: five opponents add 0.06 each and bring the progress from
        // 0.6 to about 0.9. Skipped opponents add nothing.
        loadingProgress += 0.3f / static_cast<float>(size);
    }
}

void GameManager::InitSingleAiCar(const engine::GameObject& carTemplate, const AIConfig& row, int slot,
                                  bool useTacticsGroup) {
    MonoLevelConst* level = monoLevelConst();
    const engine::Transform* pos = level->beginPosList[static_cast<std::size_t>(slot)].get();
    engine::GameObject* go =
        engine::Object::Instantiate(carTemplate, pos->position(), pos->rotation(), InGameObjsRoot->transform());
    go->name = carTemplate.name;
    auto* car = go->GetComponent<CarForSelect>();
    // Judged by the level's start slots, not the roster: with 6 slots it is slot 5, so a shorter
    // roster has no last car.
    const bool isLastCar = slot + 1 == static_cast<int>(level->beginPosList.size());
    car->InitByConfig(SO_AIConfig::Instance()->CreateAiStorage(row.AiID), false, isLastCar);
    FreezeUntilReleased(*go, false);
    CurrentCarList[static_cast<std::size_t>(slot)] = car;
    // Appended in spawn order. A skipped opponent leaves no gap, so an index here need not match
    // the slot in CurrentCarList.
    currentAiConfigList.push_back(row);
    // The opponents' manager keeps the driver from here on.
    std::make_shared<MyAICar>()->Init(row, *car, slot, useTacticsGroup);
}
