/*
 * A countdown loaded with `time` puts in the next material when it runs out, then is loaded again.
 */
#include "game/world/materials/Particle.h"

#include "engine/anim/particles/ParticleSystemRenderer.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

void Particle::Start() { cacheTime = time; }

void Particle::Update() {
    cacheTime -= engine::Time::deltaTime();
    if (cacheTime > 0) return;
    auto* renderer = GetComponent<engine::ParticleSystemRenderer>();
    const std::shared_ptr<engine::Material> replaced = renderer ? renderer->sharedMaterial() : nullptr;
    // Returning here leaves the countdown spent, so the swap is tried again each frame until it
    // can be made.
    if (!replaced || count < 0 || count >= static_cast<int>(materials.size())) return;
    renderer->SetSharedMaterial(materials[static_cast<std::size_t>(count)]);
    // Names the material just taken off, not the new one.
    engine::Log::Error("material:+" + replaced->name);
    // With three materials the index runs 0, 1, 2, 0.
    count = count + 1 < static_cast<int>(materials.size()) ? count + 1 : 0;
    cacheTime = time;
}
