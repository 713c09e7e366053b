/*
 * Keeps the enabled force fields in one shared list and works out how one field changes a
 * particle's velocity.
 */
#include "engine/anim/particles/ParticleSystemForceField.h"

#include <algorithm>

#include "engine/core/EnabledList.h"
#include "engine/core/Transform.h"

namespace engine {

using Fields = detail::EnabledList<ParticleSystemForceField>;

void ParticleSystemForceField::OnEnable() { Fields::Add(this); }

void ParticleSystemForceField::OnDisable() { Fields::Remove(this); }

const std::vector<Ref<ParticleSystemForceField>>& ParticleSystemForceField::active() { return Fields::Items(); }

Vector3 ParticleSystemForceField::Apply(Vector3 position, Vector3 velocity, float dt) const {
    const Vector3 toCentre = transform()->position() - position;
    const float distance = toCentre.magnitude();
    if (distance > endRange) return velocity;
    // Dividing by the distance makes the pull equally strong throughout the range; the threshold
    // avoids a division by zero at the centre.
    if (distance > 1e-6f) velocity = velocity + toCentre * (gravity.Evaluate(0.5f) * dt / distance);
    // The clamp keeps a large drag or step from reversing the velocity.
    return velocity * std::max(0.0f, 1.0f - drag.Evaluate(0.5f) * dt);
}

}  // namespace engine
