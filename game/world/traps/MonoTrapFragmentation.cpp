/*
 * Gives the pieces a shared material and one push, then schedules the whole object's destruction;
 * null entries in either list are skipped.
 */
#include "game/world/traps/MonoTrapFragmentation.h"

#include "engine/core/GameObject.h"

void MonoTrapFragmentation::Explode(engine::Vector3, engine::Vector3 explodeForce,
                                    const std::shared_ptr<engine::Material>& material) {
    if (material) {
        for (auto& renderer : meshRendererList)
            if (renderer) renderer->SetSharedMaterial(material);
    }
    // Acceleration mode ignores mass, so light and heavy pieces gain the same speed.
    for (auto& body : rigidBodyList)
        if (body) body->AddForce(explodeForce * 100, engine::ForceMode::Acceleration);
    engine::Object::Destroy(gameObject(), LifeTime);
}
