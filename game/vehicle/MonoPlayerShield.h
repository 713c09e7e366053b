#pragma once

#include "engine/core/Component.h"

// On the player's shield: breaks a hittable trap the shown shield touches.
class MonoPlayerShield : public engine::Component {
public:
    void OnTriggerEnter(engine::Collider& other) override;
};
