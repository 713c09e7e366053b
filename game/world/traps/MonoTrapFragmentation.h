#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

// The pieces a shattered trap bursts into: pushed once, then gone after a few seconds.
class MonoTrapFragmentation : public engine::Component {
public:
    static constexpr const char* Key = "trap_fragmentation";
    static constexpr float LifeTime = 5;

    std::vector<engine::Ref<engine::MeshRenderer>> meshRendererList;
    std::vector<engine::Ref<engine::Rigidbody>> rigidBodyList;

    // `explodeForce` × 100 as one step's acceleration on every piece; `material`, when set, on every piece.
    void Explode(engine::Vector3 explodePosition, engine::Vector3 explodeForce,
                 const std::shared_ptr<engine::Material>& material);
};
