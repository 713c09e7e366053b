#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"

// A trap of the level: what the player's shield breaks and the hit handlers read.
class AbsTrapBase : public engine::Component {
public:
    std::vector<engine::Ref<engine::Collider>> colliderList;
    // The shield can break it.
    bool isAllowHit = true;

    bool Owns(const engine::Collider& collider) const;
    // Broken at `hitPosition` by a vehicle at `carPosition` moving with `force`: the trap goes. Traps with a
    // shatter effect add it.
    virtual void Hit(engine::Vector3 hitPosition, engine::Vector3 carPosition, engine::Vector3 force);
};
