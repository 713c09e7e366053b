#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/anim/particles/Particle.h"
#include "engine/anim/particles/ParticleSystemModules.h"
#include "engine/core/BitwiseCache.h"
#include "engine/core/Component.h"
#include "engine/core/FreshOnCopy.h"
#include "engine/math/Quaternion.h"

namespace engine {

// A CPU particle emitter: while playing it emits by rate and bursts from its shape, moves the particles by
// their velocity and gravity and lets them die at the end of their lifetime; stepped in the animation phase.
// A non-looping system stops emitting after `duration` and stops playing once its particles are gone.
// The `withChildren` operations act on the active particle systems below too. A copy made by Instantiate
// has the modules and starts without particles (playing when playOnAwake, as every enabling does).
class ParticleSystem : public Component {
public:
    MainModule main;
    EmissionModule emission;
    ShapeModule shape;
    bool useAutoRandomSeed = true;
    std::uint32_t randomSeed = 0;

    // From the start when stopped, on when paused; nothing while the object is inactive.
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, ParticleSystemStopBehavior stopBehavior = ParticleSystemStopBehavior::StopEmitting);
    void Pause(bool withChildren = true);
    void Clear(bool withChildren = true);
    // Runs `seconds` of simulation at once (from the start when `restart`), then pauses.
    void Simulate(float seconds, bool withChildren = true, bool restart = true);
    void Emit(int count);

    bool isPlaying() const { return runtime_->state == State::Playing; }
    bool isEmitting() const { return isPlaying() && runtime_->emitting; }
    bool isPaused() const { return runtime_->state == State::Paused; }
    bool isStopped() const { return runtime_->state == State::Stopped && runtime_->particles.empty(); }
    int particleCount() const { return static_cast<int>(runtime_->particles.size()); }
    float time() const { return runtime_->time; }
    void SetTime(float seconds) { runtime_->time = seconds; }

    // The live particles, for the renderer.
    const std::vector<Particle>& particles() const { return runtime_->particles; }
    // The live particles, to move in place without the copies GetParticles and SetParticles make.
    std::span<Particle> liveParticles() { return runtime_->particles; }
    // Copies up to out.size() live particles into `out`; returns how many.
    int GetParticles(std::vector<Particle>& out) const;
    // The live particles become the first `size` of `in` (all of it for -1), up to maxParticles.
    void SetParticles(const std::vector<Particle>& in, int size = -1);

    // One step of `deltaTime` seconds (times simulationSpeed); the frame loop calls it.
    void Advance(float deltaTime);

    void OnEnable() override;
    void OnDisable() override;

private:
    enum class State { Stopped, Playing, Paused };
    struct Playback {
        State state = State::Stopped;
        bool emitting = false;
        bool fresh = false;  // bursts at time 0 are due
        float time = 0.0f;
        float delay = 0.0f;
        float emitDebt = 0.0f;
        std::uint32_t random = 1;
        std::vector<Particle> particles;
        // The shape's turn, by its rotation: a spawn rarely meets another.
        BitwiseCache<Vector3, Quaternion> shapeTurn;
    };

    std::vector<ParticleSystem*> Systems(bool withChildren);
    void Restart();
    float Random01();
    void EmitBursts(float from, float to, bool includeFrom);
    void Spawn();

    detail::FreshOnCopy<Playback> runtime_;
};

}  // namespace engine
