#include "game/race/route/MonoCarValidArea.h"

#include "engine/core/LayerMask.h"
#include "game/race/BossManager.h"
#include "game/race/GameManager.h"
#include "game/race/progress/MonoPlayerCarLevelProgress.h"
#include "game/race/route/MonoCarValidAreaGroup.h"
#include "game/race/track/ColliderOwner.h"
#include "game/vehicle/CarForSelect.h"
#include "game/world/ai/MyCarAIManager.h"

namespace {

// A vehicle's body collider: our vehicles carry it on a child, on the "carbody" layer.
engine::GameObject* VehicleOf(const engine::Collider& collider) {
    if (collider.gameObject()->layer != engine::LayerMask::NameToLayer("carbody")) return nullptr;
    engine::GameObject* owner = ColliderOwner(collider);
    return owner && owner->GetComponent<CarForSelect>() ? owner : nullptr;
}

}  // namespace

void MonoCarValidArea::OnTriggerEnter(engine::Collider& other) {
    if (group) group->OnEnter(other, id);
    if (!isInvisableCheckPoint) return;
    if (engine::GameObject* vehicle = VehicleOf(other)) SaveRespawn(*vehicle);
}

void MonoCarValidArea::OnTriggerExit(engine::Collider& other) {
    if (group) group->OnExit(other, id);
}

void MonoCarValidArea::SaveRespawn(engine::GameObject& vehicle) {
    GameManager* game = GameManager::Instance();
    const auto& cars = game->CurrentCarList;
    if (cars.empty() || !cars[0] || cars[0]->gameObject() != &vehicle) {
        game->SaveRespawnPos(&vehicle, this);
        return;
    }
    // The player: its spawn area, and the first checkpoint three or more areas behind as the catch-up area.
    game->SetPlayerSpawnArea(this);
    MonoCarValidArea* candidate = nullptr;
    for (int back = id - 3; back >= 1 && group && !candidate; --back) {
        MonoCarValidArea* area = group->GetValidArea(back);
        if (area && area->isInvisableCheckPoint) candidate = area;
    }
    if (!candidate) return;
    const MonoPlayerCarLevelProgress* progress = MyCarAIManager::Instance()->playerProgress.get();
    const int laps = progress ? progress->LapsNum() : 0;
    if (BossManager::Instance()->isOpenBossLevel && laps != 0) {
        // On a later lap the catch-up area only moves forward within that lap.
        if (game->AICarValidArea && game->AICarValidLaps == laps && candidate->id <= game->AICarValidArea->id) return;
        game->AICarValidArea = candidate;
        game->AICarValidLaps = laps;
        return;
    }
    game->AICarValidArea = candidate;
}
