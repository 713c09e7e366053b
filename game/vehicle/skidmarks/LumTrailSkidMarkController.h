#pragma once

#include "engine/anim/trails/PointTrail.h"
#include "engine/physics/WheelCollider.h"
#include "game/vehicle/skidmarks/AbsSkidMarkController.h"

// A tyre mark that drives itself from its wheel: after each update of the trail's points it lays the newest
// one on the ground under the wheel, and stops marking below 20 km/h or with the wheel in the air.
class LumTrailSkidMarkController : public AbsSkidMarkController {
public:
    static constexpr float MinSpeed = 20;  // km/h

    engine::Ref<engine::PointTrail> trail;
    float offset = 0.05f;  // height above the ground contact
    engine::Ref<engine::WheelCollider> wheelCollider;
    bool isInit = false;

    void Init(BikeControl* controller, int index) override;
    void Play() override {}
    void Break() override {}
    void Stop() override {}

    void OnEnable() override;
    void OnDisable() override;
    void OnUpdatePoints();

private:
    int listener_ = -1;
};
