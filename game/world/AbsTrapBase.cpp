/*
 * Finds whether a collider belongs to the trap by comparing addresses, and answers a hit by
 * deactivating the trap's object.
 */
#include "game/world/AbsTrapBase.h"

#include "engine/assets/Fields.h"
#include "engine/core/GameObject.h"

bool AbsTrapBase::Owns(const engine::Collider& collider) const {
    for (const auto& c : colliderList) {
        if (c.get() == &collider) return true;
    }
    return false;
}

void AbsTrapBase::Hit(engine::Vector3, engine::Vector3, engine::Vector3) { gameObject()->SetActive(false); }

