#pragma once

#include "engine/anim/particles/ParticleSystem.h"
#include "engine/anim/particles/ParticleSystemRenderer.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"

// Streaks of wind around the camera: the particle system beside it follows the camera, plays only while the
// camera moves fast, and keeps its lines in a box around it by wrapping the ones left behind.
class SpeedLines : public engine::Component {
public:
    // Its main and emission modules are reached through it.
    engine::Ref<engine::ParticleSystem> ParticleSystem;
    engine::Ref<engine::ParticleSystemRenderer> ParticleRenderer;
    engine::Ref<engine::Transform> camera;
    float minSpeed = 20;
    float spawnDistance = 10;
    float margin = 2;
    float spawnWidth = 20;
    float PositionUpdateDelay = 0.1f;
    float PositionUpdateTimeRemaining = 0;
    bool isInitialized = false;
    engine::Vector3 lastpos;
    bool UpdateAtRuntime = false;
    float LinesSize = 0.02f;
    engine::Color LinesColor1{1, 1, 1, 0.7f};
    engine::Color LinesColor2{0.7f, 0.7f, 0.7f, 0.7f};
    int LinesCount = 500;
    float LinesStretching = 0.035f;

    void Start() override;
    void LateUpdate() override;

private:
    void ApplyProperties();
    void Wrap();
};
