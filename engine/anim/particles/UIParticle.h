#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Texture.h"
#include "engine/ui/graphics/Graphic.h"

namespace engine {

class ParticleSystem;

// Draws the particle system on its object as part of the canvas, so a reward burst or a level-up glow sits
// between the graphics before and after it in the canvas's sorting order. Each particle is a square of its
// size (in the rect's units) at its position in the object's space, tinted by its colour times `color`,
// showing `texture` (white when none).
class UIParticle : public Graphic {
public:
    Ref<Texture> texture;

    Texture* mainTexture() const override { return texture.get(); }

protected:
    void OnPopulateMesh(VertexHelper& vertexHelper) override;
    // The particles move every frame: their places, sizes and colours are inputs of the mesh.
    void AppendMeshInputs(MeshInputs& inputs) const override;

private:
    ParticleSystem* system() const;
};

}  // namespace engine
