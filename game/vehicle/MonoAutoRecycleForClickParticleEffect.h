#pragma once

#include "engine/anim/particles/ParticleSystem.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"
#include "engine/math/Vector2.h"
#include "engine/ui/UIBehaviour.h"

// The particle burst where a tap ends, over the screens; goes back to the input's pool after recyleTime.
class MonoAutoRecycleForClickParticleEffect : public engine::UIBehaviour {
public:
    float recyleTime = 1;  // seconds of game time
    engine::Ref<engine::ParticleSystem> particleSystem;
    // Half the screen, taken at every play so a change of resolution moves nothing.
    engine::Vector2 halfScreen;

    // At the screen position `pos` (pixels).
    void Play(engine::Vector2 pos);

private:
    engine::Task<> RecycleLater();
};
