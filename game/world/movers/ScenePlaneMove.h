#pragma once

#include <cstdint>

#include "engine/anim/animator/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/frame/l10n/iCleanUp.h"
#include "game/frame/utilities/ILifeForSceneStagenode.h"

// Scenery driven by an animator that moves on to state `num` when the player passes, once a level.
class ScenePlaneMove : public engine::Component, public iCleanUp, public ILifeForSceneStagenode {
public:
    static constexpr const char* StateNum = "StateNum";

    engine::Ref<engine::Animator> animatior;
    std::int32_t num = 0;

    void Awake() override { LevelReset(); }
    void LevelReset();
    void OnTriggerEnter(engine::Collider& other) override;
    void CleanUp() override {}

private:
    bool beenPlay = false;
};
