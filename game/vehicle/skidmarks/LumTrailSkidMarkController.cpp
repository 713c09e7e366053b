/*
 * Keeps the newest point of a trail on the ground beneath its mark. Init picks the wheel by index,
 * OnEnable subscribes to the trail's updates and OnDisable unsubscribes; each update then switches
 * emission by speed and ground contact. Without a vehicle, wheel or trail an update does nothing.
 */
#include "game/vehicle/skidmarks/LumTrailSkidMarkController.h"

#include "engine/core/GameObject.h"
#include "game/garage/CarPaintAndUpgrade.h"

void LumTrailSkidMarkController::Init(BikeControl* controller, int index) {
    bike = controller;
    const CarPaintAndUpgrade* dressing = controller ? controller->gameObject()->GetComponent<CarPaintAndUpgrade>() : nullptr;
    const auto i = static_cast<std::size_t>(index);
    wheelCollider = dressing && index >= 0 && i < dressing->skidMarkWheelArray.size()
                        ? dressing->skidMarkWheelArray[i].get()
                        : nullptr;
}

void LumTrailSkidMarkController::OnEnable() {
    if (isInit) return;
    isInit = true;
    trail = GetComponent<engine::PointTrail>();
    if (trail) listener_ = trail->pointsUpdated().AddListener([this] { OnUpdatePoints(); });
}

void LumTrailSkidMarkController::OnDisable() {
    if (trail && listener_ >= 0) trail->pointsUpdated().RemoveListener(listener_);
    listener_ = -1;
    isInit = false;
}

void LumTrailSkidMarkController::OnUpdatePoints() {
    if (!bike || !wheelCollider || !trail) return;
    if (bike->speed < MinSpeed || !wheelCollider->isGrounded()) {
        trail->emit = false;
        return;
    }
    engine::WheelHit hit;
    // Tests the flag before it is raised below, so the update that switches marking on moves no
    // point.
    if (trail->emit && trail->numPoints() > 0 && wheelCollider->GetGroundHit(hit)) {
        engine::TrailPoint& newest = trail->points().back();
        if (!newest.discontinuous) {
            // Under the mark's own root, at the contact's height and slope: a bike's colliders stand a metre
            // either side of it on their simulated track.
            const engine::Vector3 root = transform()->position();
            // Shifts the root along the contact normal onto the contact plane: with the normal
            // straight up, a root 0.4 above the contact drops by 0.4 and keeps its sideways place.
            const engine::Vector3 ground = root - hit.normal * engine::Vector3::Dot(root - hit.point, hit.normal);
            newest.position = ground + hit.normal * offset;
            newest.normal = hit.normal;
        }
    }
    trail->emit = true;
}
