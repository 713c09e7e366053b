/*
 * Runs particle systems: it reads their curve and colour settings, starts and stops playback, and
 * spawns, moves and removes particles. The animation phase calls Advance on each enabled system,
 * which moves the living particles first and then emits new ones through Emit and Spawn. The
 * playback state, clock, start delay, emission remainder and random sequence live in runtime_;
 * Restart resets all but the state and the particles. Random choices while spawning come from the
 * system's own sequence, so the order of the draws is part of the result.
 */
#include "engine/anim/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/particles/ParticleSystemForceField.h"
#include "engine/assets/Fields.h"
#include "engine/core/EnabledList.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"

namespace engine {

// A bare number is a constant, a pair of numbers a random range, and anything else is read as an
// object with the curve's fields.
void FieldReader<MinMaxCurve>::Read(MinMaxCurve& out, const nlohmann::json& value, ReadContext& context) {
    if (value.is_number()) {
        out = MinMaxCurve(value.get<float>());
    } else if (value.is_array()) {
        if (value.size() != 2 || !value[0].is_number() || !value[1].is_number()) context.Fail("expected [min, max]");
        out = MinMaxCurve(value[0].get<float>(), value[1].get<float>());
    } else {
        ObjectReader::ReadObject(typeid(MinMaxCurve), &out, value, context);
    }
}

void FieldReader<MinMaxGradient>::Read(MinMaxGradient& out, const nlohmann::json& value, ReadContext& context) {
    // The first element tells a pair of colours from one colour written as an array:
    // [[1,0,0,1],[0,0,1,1]] is a pair, while [1,0,0,1] falls through to the single colour below.
    if (value.is_array() && !value.empty() && (value[0].is_array() || value[0].is_string())) {
        if (value.size() != 2) context.Fail("expected [colour, colour]");
        Color min, max;
        {
            ReadContext::Index index(context, 0);
            ReadValue(min, value[0], context);
        }
        {
            ReadContext::Index index(context, 1);
            ReadValue(max, value[1], context);
        }
        out = MinMaxGradient(min, max);
    } else if (value.is_object()) {
        ObjectReader::ReadObject(typeid(MinMaxGradient), &out, value, context);
    } else {
        Color c;
        ReadValue(c, value, context);
        out = MinMaxGradient(c);
    }
}

// With constants 2 and 6, a random01 of 0.25 gives 3. In the other modes random01 is ignored, but
// callers here still draw it, so switching between a constant and a range does not shift the later
// draws.
float MinMaxCurve::Evaluate(float random01) const {
    return mode == ParticleSystemCurveMode::TwoConstants ? constantMin + (constantMax - constantMin) * random01 : constant;
}

Color MinMaxGradient::Evaluate(float random01) const {
    return mode == ParticleSystemGradientMode::TwoColors ? Color::LerpUnclamped(colorMin, colorMax, random01) : color;
}

namespace {

using Enabled = detail::EnabledList<ParticleSystem>;

const bool hooked = Enabled::StepEachFrame(FramePhase::Animation, 3, [](ParticleSystem& p) {
    p.Advance(p.main.useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
});

constexpr float Gravity = -9.81f;

}  // namespace

void ParticleSystem::OnEnable() {
    Enabled::Add(this);
    // Without children, since each child system gets its own OnEnable and its own playOnAwake
    // decides.
    if (main.playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() {
    Enabled::Remove(this);
    // Being Stopped makes the next Play go through Restart, so a system enabled again begins from
    // time 0 with no old particles.
    runtime_->state = State::Stopped;
    runtime_->emitting = false;
    runtime_->particles.clear();
}

std::vector<ParticleSystem*> ParticleSystem::Systems(bool withChildren) {
    if (!withChildren) return {this};
    std::vector<ParticleSystem*> all = GetComponentsInChildren<ParticleSystem>();
    // This one acts even when its own object is inactive (and so not among the active ones below).
    if (std::find(all.begin(), all.end(), this) == all.end()) all.insert(all.begin(), this);
    return all;
}

float ParticleSystem::Random01() {
    // xorshift32: each system draws its own sequence from its seed.
    std::uint32_t& x = runtime_->random;
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    // The top 24 bits fit a float exactly, so the result is at least 0 and stays below 1.
    return static_cast<float>(x >> 8) / static_cast<float>(1u << 24);
}

void ParticleSystem::Restart() {
    Playback& p = *runtime_;
    const std::uint32_t seed = useAutoRandomSeed ? static_cast<std::uint32_t>(Random::Range(1, 1 << 30)) : randomSeed;
    // Xorshift never leaves 0, so a zero seed would make every draw 0; a fixed nonzero value takes
    // its place.
    p.random = seed == 0 ? 0x9E3779B9u : seed;
    p.time = 0.0f;
    p.emitDebt = 0.0f;
    p.fresh = true;
    // This is the first draw of the new sequence, so it has to come after the seed is set.
    p.delay = main.startDelay.Evaluate(Random01());
}

void ParticleSystem::Play(bool withChildren) {
    for (ParticleSystem* s : Systems(withChildren)) {
        if (!s->isActiveAndEnabled()) continue;
        Playback& p = *s->runtime_;
        if (p.state == State::Playing) continue;
        // Only a stopped system starts over; a paused one goes on with its clock, delay and random
        // sequence. Particles still in the air after a Stop stay through the restart.
        if (p.state == State::Stopped) s->Restart();
        p.state = State::Playing;
        p.emitting = true;
    }
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior stopBehavior) {
    for (ParticleSystem* s : Systems(withChildren)) {
        Playback& p = *s->runtime_;
        // Without clearing, the particles live on: Advance keeps moving a stopped system until its
        // last one has expired.
        p.state = State::Stopped;
        p.emitting = false;
        if (stopBehavior == ParticleSystemStopBehavior::StopEmittingAndClear) p.particles.clear();
    }
}

void ParticleSystem::Pause(bool withChildren) {
    for (ParticleSystem* s : Systems(withChildren)) {
        // A stopped system is left alone, so particles it still has in the air go on moving.
        if (s->runtime_->state == State::Playing) s->runtime_->state = State::Paused;
    }
}

void ParticleSystem::Clear(bool withChildren) {
    for (ParticleSystem* s : Systems(withChildren)) s->runtime_->particles.clear();
}

void ParticleSystem::Simulate(float seconds, bool withChildren, bool restart) {
    for (ParticleSystem* s : Systems(withChildren)) {
        Playback& p = *s->runtime_;
        if (restart) {
            p.particles.clear();
            s->Restart();
        }
        // Advance returns at once when paused, so the system has to be Playing for this step,
        // whatever it was before.
        p.state = State::Playing;
        p.emitting = true;
        s->Advance(seconds);
        // Left paused, so the frame step does not move it on. A system that ran out during the
        // step is already Stopped and stays so.
        if (p.state == State::Playing) p.state = State::Paused;
    }
}

int ParticleSystem::GetParticles(std::vector<Particle>& out) const {
    const std::vector<Particle>& live = runtime_->particles;
    // The size of `out` is the limit and is not changed; the return value says how many of its
    // elements were filled.
    const std::size_t n = std::min(out.size(), live.size());
    std::copy_n(live.begin(), n, out.begin());
    return static_cast<int>(n);
}

void ParticleSystem::SetParticles(const std::vector<Particle>& in, int size) {
    // A negative size takes all of `in`; the next line then caps the count at maxParticles, with a
    // negative maximum counting as 0.
    std::size_t n = size < 0 ? in.size() : std::min(in.size(), static_cast<std::size_t>(size));
    n = std::min(n, static_cast<std::size_t>(std::max(main.maxParticles, 0)));
    runtime_->particles.assign(in.begin(), in.begin() + static_cast<std::ptrdiff_t>(n));
}

void ParticleSystem::Emit(int count) {
    // The limit is tested before each particle and the surplus is dropped, not kept for later:
    // with 98 alive and a maximum of 100, Emit(10) adds 2.
    for (int i = 0; i < count && particleCount() < main.maxParticles; ++i) Spawn();
}

void ParticleSystem::Spawn() {
    Vector3 point = Vector3::zero();
    Vector3 direction = Vector3::forward();
    if (shape.enabled) {
        const float u = Random01(), v = Random01(), w = Random01();
        const float theta = 2.0f * Mathf::PI * u;
        switch (shape.shapeType) {
            case ParticleSystemShapeType::Sphere:
            case ParticleSystemShapeType::Hemisphere: {
                // An even spread of z together with an even angle covers the sphere's surface
                // evenly. The hemisphere uses only z from 0 up, the forward half.
                const float z = shape.shapeType == ParticleSystemShapeType::Hemisphere ? v : 2.0f * v - 1.0f;
                const float ring = std::sqrt(std::max(0.0f, 1.0f - z * z));
                direction = {ring * std::cos(theta), ring * std::sin(theta), z};
                // Volume grows with the cube of the radius, so the cube root fills the ball
                // evenly: w = 0.125 lands at half the radius.
                point = direction * (shape.radius * std::cbrt(w));
                break;
            }
            case ParticleSystemShapeType::Cone: {
                // Area grows with the square of the radius, so the square root keeps particles
                // from crowding at the centre.
                const float r = std::sqrt(v);
                const Vector3 out{r * std::cos(theta), r * std::sin(theta), 0.0f};
                point = out * shape.radius;
                // The tilt grows from the axis outward: a particle at the centre goes straight
                // ahead, one at the rim leans by the full angle. At 45 degrees, r = 0.5 leans by
                // about 27.
                direction = Vector3::Normalize(Vector3::forward() + out * std::tan(shape.angle * Mathf::Deg2Rad));
                break;
            }
            case ParticleSystemShapeType::Box:
                // A unit cube around the origin, so shape.scale gives its edge lengths; the
                // direction stays forward.
                point = {u - 0.5f, v - 0.5f, w - 0.5f};
                break;
            case ParticleSystemShapeType::Circle: {
                const Vector3 out{std::cos(theta), std::sin(theta), 0.0f};
                point = out * (shape.radius * std::sqrt(v));
                direction = out;
                break;
            }
        }
        const Quaternion turn = runtime_->shapeTurn.Get(shape.rotation, [](Vector3 r) { return Quaternion::Euler(r); });
        // Scaling comes before turning, so it acts along the shape's own axes. The direction is
        // scaled too and then normalized, so that the speed depends on startSpeed alone.
        point = shape.position + turn * Vector3::Scale(point, shape.scale);
        direction = Vector3::Normalize(turn * Vector3::Scale(direction, shape.scale));
    }
    Particle particle;
    const float speed = main.startSpeed.Evaluate(Random01());
    // World particles take the transform once, at birth, and no longer follow the emitter; the
    // others stay relative to it.
    if (main.simulationSpace == ParticleSystemSimulationSpace::World) {
        particle.position = transform()->TransformPoint(point);
        particle.velocity = transform()->TransformDirection(direction) * speed;
    } else {
        particle.position = point;
        particle.velocity = direction * speed;
    }
    // A negative lifetime becomes 0, and such a particle is removed by the next step that moves
    // it.
    particle.startLifetime = std::max(main.startLifetime.Evaluate(Random01()), 0.0f);
    particle.remainingLifetime = particle.startLifetime;
    particle.startSize = main.startSize.Evaluate(Random01());
    particle.startColor = main.startColor.Evaluate(Random01());
    particle.randomSeed = runtime_->random;
    runtime_->particles.push_back(particle);
}

void ParticleSystem::EmitBursts(float from, float to, bool includeFrom) {
    for (const Burst& b : emission.bursts) {
        // The start is excluded and the end included, so steps that follow each other fire a burst
        // on their shared border once. includeFrom lets in a burst at the very start of a cycle.
        if ((b.time > from || (includeFrom && b.time == from)) && b.time <= to) Emit(b.count);
    }
}

void ParticleSystem::Advance(float deltaTime) {
    Playback& p = *runtime_;
    if (p.state == State::Paused) return;
    // Stopped with nothing left in the air, a system has nothing to move or emit.
    if (p.state == State::Stopped && p.particles.empty()) return;
    const float dt = deltaTime * main.simulationSpeed;

    const bool local = main.simulationSpace == ParticleSystemSimulationSpace::Local;
    Vector3 gravity{0.0f, Gravity * main.gravityModifier, 0.0f};
    // No gravity points nowhere, however the system is turned.
    if (local && main.gravityModifier != 0.0f) gravity = transform()->InverseTransformDirection(gravity);
    const auto& fields = ParticleSystemForceField::active();
    // Particles mostly die in the order they were born, so the dead are normally a block at the front: the
    // moving pass counts them, and that block goes in one erase.
    std::size_t expired = 0;
    for (Particle& particle : p.particles) {
        particle.remainingLifetime -= dt;
        expired += particle.remainingLifetime <= 0.0f;
        // Velocity changes before position, so this step's gravity and force fields already count
        // in this step's move.
        particle.velocity = particle.velocity + gravity * dt;
        if (!fields.empty()) {
            // Force fields work in world space.
            const Vector3 at = local ? transform()->TransformPoint(particle.position) : particle.position;
            Vector3 velocity = local ? transform()->TransformDirection(particle.velocity) : particle.velocity;
            for (const Ref<ParticleSystemForceField>& field : fields) {
                if (field) velocity = field->Apply(at, velocity, dt);
            }
            particle.velocity = local ? transform()->InverseTransformDirection(velocity) : velocity;
        }
        particle.position = particle.position + particle.velocity * dt;
    }
    if (expired > 0) {
        const auto isExpired = [](const Particle& particle) { return particle.remainingLifetime <= 0.0f; };
        const auto front = p.particles.begin() + static_cast<std::ptrdiff_t>(expired);
        // `expired` counts all the dead, so if that many at the front are dead there are none
        // behind them. Otherwise they are picked out one by one; both ways keep the order of the
        // living.
        if (std::all_of(p.particles.begin(), front, isExpired)) {
            p.particles.erase(p.particles.begin(), front);
        } else {
            std::erase_if(p.particles, isExpired);
        }
    }

    // Emission follows the moving pass, so new particles show at their spawn point first and
    // growing the vector cannot disturb the loop above.
    if (p.state == State::Playing && p.emitting) {
        float run = dt;
        if (p.delay > 0.0f) {
            p.delay -= run;
            // The part of the step beyond the delay is still played: a delay of 0.3 and a step of
            // 0.5 leave 0.2 to run.
            run = p.delay < 0.0f ? -p.delay : 0.0f;
            p.delay = std::max(p.delay, 0.0f);
        }
        // A fresh system gets through even with nothing to run, so a burst at time 0 fires on a
        // step of zero length or one that just uses up the delay.
        if (run > 0.0f || (p.fresh && p.delay <= 0.0f)) {
            // The lower bound keeps the fmod below from dividing by 0.
            const float duration = std::max(main.duration, 0.0001f);
            const float from = p.time;
            p.time += run;
            if (emission.enabled) {
                p.emitDebt += emission.rateOverTime.Evaluate(Random01()) * run;
                // Whole particles go out and the fraction waits: a rate of 10 over 0.25 seconds
                // owes 2.5, so 2 are emitted and 0.5 carries over. The debt is paid before Emit,
                // so particles refused at the limit are not owed again.
                const int due = static_cast<int>(p.emitDebt);
                p.emitDebt -= static_cast<float>(due);
                Emit(due);
                EmitBursts(from, std::min(p.time, duration), p.fresh);
            }
            // Cleared only after the bursts, which need it to include time 0.
            p.fresh = false;
            if (p.time >= duration) {
                if (main.loop) {
                    // The overshoot opens the next cycle: with a duration of 5, a step from 4.9 to
                    // 5.2 fires the bursts up to 5 above, then those from 0 to 0.2 here, with 0
                    // included.
                    p.time = std::fmod(p.time, duration);
                    if (emission.enabled) EmitBursts(0.0f, p.time, true);
                } else {
                    p.time = duration;
                    // Only emission ends here; the state stays Playing while particles remain.
                    p.emitting = false;
                }
            }
        }
    }
    // Tested last, after dead particles are gone and new ones are in, so a one-shot system stops
    // in the step that removes its last particle.
    if (p.state == State::Playing && !p.emitting && p.particles.empty()) p.state = State::Stopped;
}

}  // namespace engine
