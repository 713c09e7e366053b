#pragma once

#include "engine/anim/trails/TrailRenderer.h"
#include "game/vehicle/skidmarks/AbsSkidMarkController.h"

// A tyre mark on the engine's trail renderer: what it has drawn stays and fades after a break.
class TrailSkidMark : public AbsSkidMarkController {
public:
    engine::Ref<engine::TrailRenderer> trail;

    void Play() override;
    void Break() override;
    void Stop() override;
};
