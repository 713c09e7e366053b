/*
 * Switches colliders by their distance to the race vehicles. Start picks the interval from the
 * device tier, FixedUpdate counts steps and calls Refresh when it is reached, and the event calls
 * Refresh at once without touching the count.
 */
#include "game/world/level/MonoDynamicColliderForLevel.h"

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/frame/events/EventCenter.h"
#include "game/frame/events/EventCode.h"
#include "game/race/GameManager.h"
#include "game/sdk/performance/PerformanceTool.h"
#include "game/vehicle/CarForSelect.h"

void MonoDynamicColliderForLevel::Start() {
    EventCenter::AddListener(EventCode::Game_CallUpdateDynamicCollider,
                             EventHandler(this, &MonoDynamicColliderForLevel::OnCallUpdate));
    // Set before the tier check can throw, so OnDestroy still removes the listener.
    listening_ = true;
    const int tier = static_cast<int>(PerformanceTool::currentFpsLevel);
    if (tier < 0 || tier > 3) throw std::logic_error("no such device tier: " + std::to_string(tier));
    // Tier 0 gives a gap of 5, a refresh every 6th step; tier 3 gives 2, every 3rd.
    frameGap = 5 - tier;
}

void MonoDynamicColliderForLevel::OnDestroy() {
    if (listening_)
        EventCenter::RemoveListener(EventCode::Game_CallUpdateDynamicCollider,
                                    EventHandler(this, &MonoDynamicColliderForLevel::OnCallUpdate));
}

void MonoDynamicColliderForLevel::OnCallUpdate(const std::any&, const KTEventArgs&) { Refresh(); }

void MonoDynamicColliderForLevel::FixedUpdate() {
    if (frameGap != 0) {
        ++frame;
        if (frame % (frameGap + 1) != 0) return;
    }
    frame = 0;
    Refresh();
}

void MonoDynamicColliderForLevel::Refresh() {
    // No racers yet (the list is only filled once the race's vehicles exist): nothing to measure against.
    const auto& cars = GameManager::Instance()->CurrentCarList;
    if (DistanceEnableColliderList.empty() || cars.empty()) return;
    for (ColliderAndMeshRenderer& record : DistanceEnableColliderList) {
        engine::Collider* collider = record.collider.get();
        if (!collider) continue;
        const engine::Vector3 at = collider->transform()->position();
        const float threshold = record.Threshold(enableDistance);
        bool near = false;
        for (const auto& car : cars) {
            if (!car) continue;
            const engine::Vector3 p = car->transform()->position();
            // Mesh bounds are relative to the collider's position, so the car is shifted into that
            // space and the result back. With bounds from -5 to 5, the collider at x 100 and the
            // car at 120, the nearest point is 105 and the distance 15.
            targetPos = record.isMeshFilter ? record.bounds.ClosestPoint(p - at) + at : record.bounds.ClosestPoint(p);
            distance = engine::Vector3::Distance(p, targetPos);
            if (distance < threshold) {
                near = true;
                break;
            }
        }
        // Written only on a change, so a collider already in the right state is left alone.
        if (collider->enabled() != near) collider->SetEnabled(near);
    }
}
