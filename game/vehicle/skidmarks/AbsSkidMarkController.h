/*
 * Stores the vehicle an emitter belongs to and ignores the root index; playing and stopping are
 * left to subclasses.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/vehicle/BikeControl.h"
#include "game/vehicle/skidmarks/ISkidMarkController.h"

class AbsSkidMarkController : public engine::Component, public ISkidMarkController {
public:
    engine::Ref<BikeControl> bike;

    void Init(BikeControl* controller, int) override { bike = controller; }
};
