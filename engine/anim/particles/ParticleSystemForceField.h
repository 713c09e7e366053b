#pragma once

#include <vector>

#include "engine/anim/particles/ParticleSystemModules.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {

// A sphere of `endRange` metres around its object that acts on every particle inside it: `gravity` pulls
// it toward the centre (metres per second squared; negative pushes out) and `drag` slows it (the share of
// its speed lost each second).
class ParticleSystemForceField : public Component {
public:
    float endRange = 1.0f;
    MinMaxCurve gravity = 0.0f;
    MinMaxCurve drag = 0.0f;

    void OnEnable() override;
    void OnDisable() override;

    // The change of a particle's world velocity over `dt` seconds at world `position`.
    Vector3 Apply(Vector3 position, Vector3 velocity, float dt) const;

    // The enabled fields (an entry reads empty when its field is gone).
    static const std::vector<Ref<ParticleSystemForceField>>& active();
};

}  // namespace engine
