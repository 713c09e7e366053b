/*
 * Turns the player's exit from a trigger into a respawn request, but only after a delay and a
 * second look. An exit starts a coroutine that waits debounceTime, tests the collider's position
 * against the nearest box and, if it lies outside, leaves the last checks and the event to
 * TriggerSomeLogic. Separately, CheckForTrapColliders probes this object's position with the mask
 * Init stores.
 */
#include "game/race/track/TriggerLogic.h"

#include <algorithm>

#include "engine/core/Awaitables.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "game/frame/events/EventCenter.h"
#include "game/frame/events/EventCode.h"
#include "game/race/route/RespawnInfo_New.h"
#include "game/race/track/ColliderOwner.h"
#include "game/vehicle/BikeControlManager.h"
#include "game/vehicle/CarForSelect.h"

void TriggerLogic::Init() { trapLayer = engine::LayerMask::GetMask("Trap"); }

void TriggerLogic::OnTriggerExit(engine::Collider& other) {
    BikeControlManager* manager = BikeControlManager::I();
    BikeControl* player = manager->bikeControl.get();
    if (player && ColliderOwner(other) == player->gameObject() && !manager->isTestCheat) {
        // A new exit restarts the wait, so leaving twice within debounceTime gives one check, not
        // two.
        StopCoroutine(_checkCoroutine);
        _checkCoroutine = StartCoroutine(DelayedCheckExit(engine::Ref<engine::Collider>(&other)));
    }
    // The developer buttons spare exactly the next exit, whoever leaves.
    manager->isTestCheat = false;
}

engine::Task<> TriggerLogic::DelayedCheckExit(engine::Ref<engine::Collider> other) {
    co_await engine::WaitForSeconds(debounceTime);
    BikeControlManager* manager = BikeControlManager::I();
    const auto* box = manager->nearestBoxCollider ? manager->nearestBoxCollider->GetComponent<engine::BoxCollider>() : nullptr;
    // The collider may have gone during the wait. The nearest box is the one known now, not at the
    // exit, so a player already inside a new box is left alone.
    if (other && box && !box->bounds().Contains(other->transform()->position())) TriggerSomeLogic();
    _checkCoroutine = {};
}

void TriggerLogic::TriggerSomeLogic() {
    BikeControlManager* manager = BikeControlManager::I();
    if (!manager->isControl) return;
    const bool flying = std::any_of(manager->flyList.begin(), manager->flyList.end(),
                                    [](const auto& fly) { return fly && fly->isPlayerFlying; });
    BikeControl* player = manager->bikeControl.get();
    const CarForSelect* car = player ? player->gameObject()->GetComponent<CarForSelect>() : nullptr;
    if (flying || !car || !car->isCarColliderEnable || manager->isResetPos) return;
    // During a spline change only the last fly node lets the request through.
    if (manager->isChangeSpline && !manager->IsFlyLastNode()) return;
    EventCenter::SendEvent(this, EventCode::Game_CarRequestRespawn, RespawnInfo_New());
}

bool TriggerLogic::CheckForTrapColliders() const {
    const auto* box = BikeControlManager::I()->nearestBoxCollider
                          ? BikeControlManager::I()->nearestBoxCollider->GetComponent<engine::BoxCollider>()
                          : nullptr;
    if (!box) return false;
    // OverlapBox takes half extents, so a size of 4 reaches 2 each way from the centre.
    return !engine::Physics::OverlapBox(transform()->position(), box->size * 0.5f, engine::Quaternion::identity(), trapLayer)
                .empty();
}
