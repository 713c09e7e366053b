#pragma once

#include <memory>

#include "engine/core/FreshOnCopy.h"
#include "engine/render/Renderer.h"

namespace engine {

enum class ParticleSystemRenderMode { Billboard = 0, Stretch = 1, HorizontalBillboard = 2, VerticalBillboard = 3 };

// Draws the particles of the ParticleSystem on the same object with its material, each a square of its size
// in its colour: facing the camera (Billboard), lying flat (HorizontalBillboard), upright toward the camera
// (VerticalBillboard), or stretched behind it along its velocity, lengthScale × size long plus
// velocityScale × speed (Stretch).
class ParticleSystemRenderer : public Renderer {
public:
    ParticleSystemRenderMode renderMode = ParticleSystemRenderMode::Billboard;
    float velocityScale = 0.0f;
    float lengthScale = 2.0f;

    bool BuildMesh(const Camera& camera, RenderMesh& out) override;
    Bounds bounds() const override;

private:
    detail::FreshOnCopy<std::shared_ptr<Mesh>> mesh_;
};

}  // namespace engine
