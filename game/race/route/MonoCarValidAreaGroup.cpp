/*
 * Keeps a flag for each numbered area the player's vehicle is in, and runs a clock while it is in
 * none. Awake fills the maps from the list, the areas then report entries and exits by id, and
 * Update reads the flags. The clock waits for both the level's begin event and a first counted
 * entry.
 */
#include "game/race/route/MonoCarValidAreaGroup.h"

#include "engine/core/Time.h"
#include "game/frame/events/EventCenter.h"
#include "game/frame/events/EventCode.h"
#include "game/race/GameManager.h"
#include "game/race/progress/MonoPlayerCarLevelProgress.h"
#include "game/race/route/MonoCarValidArea.h"
#include "game/race/track/ColliderOwner.h"
#include "game/vehicle/BikeControlManager.h"
#include "game/vehicle/CarForSelect.h"
#include "game/world/ai/MyCarAIManager.h"

namespace {

engine::GameObject* PlayerVehicle() {
    BikeControl* control = BikeControlManager::I()->bikeControl.get();
    return control ? control->gameObject() : nullptr;
}

bool PlayerCollisionOn() {
    const auto& cars = GameManager::Instance()->CurrentCarList;
    // The first car in the list is taken as the player's; an empty list or slot counts as
    // collision off.
    return !cars.empty() && cars[0] && cars[0]->isCarColliderEnable;
}

}  // namespace

void MonoCarValidAreaGroup::Awake() {
    for (const auto& area : validAreaList) {
        if (!area) continue;
        // Areas with the same id would share one flag, and the later one would replace the earlier
        // in the lookup.
        InsideDictionary[area->id] = false;
        validAreaDic[area->id] = area;
    }
    if (!isRegister) {
        EventCenter::AddListener(EventCode::Game_LevelBegin, EventHandler(this, &MonoCarValidAreaGroup::OnLevelBegin));
        isRegister = true;
    }
}

void MonoCarValidAreaGroup::CleanUp() {
    if (!isRegister) return;
    EventCenter::RemoveListener(EventCode::Game_LevelBegin, EventHandler(this, &MonoCarValidAreaGroup::OnLevelBegin));
    isRegister = false;
}

void MonoCarValidAreaGroup::OnLevelBegin(const std::any&, const KTEventArgs&) { isBegin = true; }

MonoCarValidArea* MonoCarValidAreaGroup::GetValidArea(int id) const {
    const auto it = validAreaDic.find(id);
    return it == validAreaDic.end() ? nullptr : it->second.get();
}

void MonoCarValidAreaGroup::OnEnter(const engine::Collider& collider, int id) {
    engine::GameObject* player = PlayerVehicle();
    if (!player || ColliderOwner(collider) != player || !InsideDictionary.contains(id) || !PlayerCollisionOn()) return;
    isFirstIn = true;
    if (time > 0) time = 0;
    InsideDictionary[id] = true;
}

void MonoCarValidAreaGroup::OnExit(const engine::Collider& collider, int id) {
    engine::GameObject* player = PlayerVehicle();
    // Unlike an entry, an exit counts even while the player's collision is off, so the area is not
    // left marked as occupied.
    if (!player || ColliderOwner(collider)->name != player->name || !InsideDictionary.contains(id)) return;
    InsideDictionary[id] = false;
}

void MonoCarValidAreaGroup::OnLevelReset() {
    time = 0;
    for (auto& [id, inside] : InsideDictionary) inside = false;
}

void MonoCarValidAreaGroup::Update() {
    if (!isFirstIn || !isBegin || !PlayerCollisionOn()) return;
    for (const auto& [id, inside] : InsideDictionary)
        if (inside) return;
    const MonoPlayerCarLevelProgress* progress = MyCarAIManager::Instance()->playerProgress.get();
    if (progress && progress->IsFinish()) return;
    time += engine::Time::deltaTime();
    // From 0.99, a frame of 0.02 s gives 1.01 and clears the clock and flags. isFirstIn stays set,
    // so counting goes on from 0 in the next frame.
    if (time > 1) OnLevelReset();
}
