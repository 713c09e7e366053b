#pragma once

#include <cstdint>
#include <vector>

#include "engine/anim/animator/Animator.h"
#include "engine/anim/particles/ParticleSystem.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"
#include "engine/physics/BoxCollider.h"

// The fly-by: when the player's vehicle crosses its trigger a plane flies over between two side pieces that
// start after it, smoke and bursts following on their own delays. Once a level.
class FlyEffectController : public engine::Component {
public:
    static constexpr int PlaneSmokeDelayMs = 5250;

    struct PSDelay {
        engine::Ref<engine::ParticleSystem> ps;
        float delay = 0;  // milliseconds
    };
    struct GODelay {
        engine::Ref<engine::GameObject> go;
        float delay = 0;  // milliseconds
    };

    engine::Ref<engine::Animator> anim_left, anim_right;
    engine::Ref<engine::ParticleSystem> ps_left, ps_right;
    engine::Ref<engine::Animator> anim_plane;
    engine::Ref<engine::ParticleSystem> ps_plane;
    std::int32_t delayBuilding = 0;
    std::vector<PSDelay> delayGroup;
    std::vector<GODelay> delayShowGroup;
    engine::Ref<engine::BoxCollider> collider;

    bool IsPlay() const { return isPlay; }
    void Awake() override;
    void OnEnable() override;
    void Play();

private:
    void Hold();
    engine::Task<> PlaneSmoke();
    engine::Task<> SidePieces();
    bool isPlay = false;
};

// On the fly-by's trigger: the player's vehicle starts it.
class FlyEffectTrigger : public engine::Component {
public:
    engine::Ref<FlyEffectController> controller;

    void OnTriggerEnter(engine::Collider& other) override;
};
