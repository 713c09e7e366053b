/*
 * Holds what the traps share: a level gate, a single start of the motion, and breaking. Awake
 * switches off a trap whose minOpenLevel is above the level count, the first enabling calls the
 * subclass's InitTween, and Hit ends the motion through KillAnim before hiding the trap and
 * spawning fragments.
 */
#include "game/world/traps/AbsTrapBase.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "game/race/GameManager.h"
#include "game/vehicle/BikeControlManager.h"
#include "game/world/traps/MonoTrapFragmentation.h"

bool AbsTrapBase::Owns(const engine::Collider& collider) const {
    for (const auto& c : colliderList) {
        // Compares addresses, so another collider on the same object doesn't count unless it is
        // listed.
        if (c.get() == &collider) return true;
    }
    return false;
}

void AbsTrapBase::Awake() {
    if (!gameObject()->activeSelf() || minOpenLevel == 0) return;
    // With minOpenLevel 5, a count of 4 switches the trap off and 5 keeps it.
    if (GameManager::Instance()->levelCount() < minOpenLevel) gameObject()->SetActive(false);
}

void AbsTrapBase::OnEnable() {
    if (isInitTween) return;
    // A trap switched off and on again finds this set and doesn't build a second motion over the
    // first.
    isInitTween = true;
    InitTween();
}

void AbsTrapBase::Hit(engine::Vector3 hitPosition, engine::Vector3 carPosition, engine::Vector3 force) {
    KillAnim();
    gameObject()->SetActive(false);
    // Without the fragment template (not loaded yet, or missing) the trap still goes, without its burst.
    engine::GameObject* fragments = BikeControlManager::I()->trapFragmentation.get();
    if (!fragments) return;
    auto* burst = engine::Object::Instantiate(*fragments, hitPosition, engine::Random::rotation());
    burst->SetActive(true);
    burst->transform()->SetLocalScale(scale_fragmentation);
    if (auto* effect = burst->GetComponent<MonoTrapFragmentation>())
        effect->Explode(carPosition, force, material_fragmentation);
}
