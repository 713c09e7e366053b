#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "game/frame/l10n/iCleanUp.h"
#include "game/frame/utilities/ILifeForSceneStagenode.h"

// A trap of the level: present from a level count on, animated from its first enabling, and shattered by the
// player's shield.
class AbsTrapBase : public engine::Component, public iCleanUp, public ILifeForSceneStagenode {
public:
    std::vector<engine::Ref<engine::Collider>> colliderList;
    // The shield can break it now; some traps move it with their animation.
    bool isAllowHit = true;
    engine::Vector3 scale_fragmentation{1, 1, 1};
    // Put on every fragment; empty keeps the fragments' own look.
    std::shared_ptr<engine::Material> material_fragmentation;
    // The trap exists once the player has reached this many levels; 0 in every level.
    int minOpenLevel = 0;

    bool Owns(const engine::Collider& collider) const;
    bool IsInitTween() const { return isInitTween; }

    // Builds and starts the motion; once per trap.
    virtual void InitTween() = 0;
    // Stops the motion for good.
    virtual void KillAnim() = 0;
    void CleanUp() override { KillAnim(); }

    void Awake() override;
    void OnEnable() override;
    // Broken at `hitPosition` by the player at `carPosition` moving with `force`: the trap goes and its
    // fragments burst there.
    virtual void Hit(engine::Vector3 hitPosition, engine::Vector3 carPosition, engine::Vector3 force);

protected:
    bool isInit = false;

private:
    bool isInitTween = false;
};
