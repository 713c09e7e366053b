/*
 * Moves the emitter onto the camera each frame and, once per PositionUpdateDelay, turns the
 * distance covered into a speed that starts or stops the particles. Start has to size the box
 * first, since Wrap jumps lines by the same width. Wrapping comes last, so lines are compared with
 * the emitter's newest position.
 */
#include "game/world/effects/SpeedLines.h"

#include <cmath>
#include <span>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

void SpeedLines::Start() {
    ParticleSystem = GetComponent<engine::ParticleSystem>();
    ParticleRenderer = GetComponent<engine::ParticleSystemRenderer>();
    ApplyProperties();
    spawnWidth = 2 * spawnDistance;
    if (ParticleSystem) ParticleSystem->shape.scale = engine::Vector3::one() * spawnWidth;
    if (!camera) {
        if (engine::Camera* main = engine::Camera::main()) camera = main->transform();
    }
}

void SpeedLines::ApplyProperties() {
    if (ParticleSystem) {
        ParticleSystem->main.startSize = LinesSize;
        ParticleSystem->main.startColor = engine::MinMaxGradient(LinesColor1, LinesColor2);
        ParticleSystem->main.maxParticles = LinesCount;
        ParticleSystem->emission.rateOverTime = static_cast<float>(LinesCount);
    }
    if (ParticleRenderer) ParticleRenderer->velocityScale = LinesStretching;
}

void SpeedLines::LateUpdate() {
    if (camera) transform()->SetPosition(camera->position());
    // The first frame takes its own position as the starting point, or the first speed would be
    // measured from wherever lastpos began.
    if (!isInitialized) {
        lastpos = transform()->position();
        PositionUpdateTimeRemaining = PositionUpdateDelay;
        isInitialized = true;
    }
    if (UpdateAtRuntime) ApplyProperties();
    PositionUpdateTimeRemaining -= engine::Time::deltaTime();
    if (PositionUpdateTimeRemaining <= 0) {
        const engine::Vector3 position = transform()->position();
        // The remainder is zero or below here, so the divisor is the time really elapsed: a delay
        // of 0.1 with -0.02 left gives 0.12 s, and 3 units moved make a speed of 25.
        const float speed = (position - lastpos).magnitude() / (PositionUpdateDelay - PositionUpdateTimeRemaining);
        if (ParticleSystem) {
            if (speed < minSpeed) {
                ParticleSystem->Stop();
            } else if (!ParticleSystem->isPlaying()) {
                ParticleSystem->Play();
            }
        }
        lastpos = position;
        PositionUpdateTimeRemaining = PositionUpdateDelay;
    }
    Wrap();
}

// Lines farther than the box from the emitter jump a box width toward it, on each axis alone.
void SpeedLines::Wrap() {
    if (!ParticleSystem) return;
    const std::span<engine::Particle> lines = ParticleSystem->liveParticles();
    // With no lines out (the camera too slow for them), the emitter's place is not worked out for them.
    if (lines.empty()) return;
    const engine::Vector3 centre = transform()->position();
    const float limit = spawnDistance + margin;
    const auto wrap = [&](float& at, float middle) {
        const float d = at - middle;
        if (std::abs(d) > limit) at -= std::copysign(spawnWidth, d);
    };
    for (engine::Particle& particle : lines) {
        wrap(particle.position.x, centre.x);
        wrap(particle.position.y, centre.y);
        wrap(particle.position.z, centre.z);
    }
}
