/*
 * Draws each live particle as a tinted, textured square in the canvas mesh and reports the values
 * those squares are built from as mesh inputs. Both methods place particles through the same
 * helper, so the reported positions match the drawn ones. A further particle field used in drawing
 * has to be reported as well.
 */
#include "engine/anim/particles/UIParticle.h"

#include "engine/anim/particles/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/graphics/MeshInputs.h"
#include "engine/ui/graphics/VertexHelper.h"

namespace engine {
namespace {

// A particle's place in the object's own space, where the canvas lays its graphics out.
Vector3 LocalPosition(const ParticleSystem& system, const Transform& at, const Particle& p) {
    return system.main.simulationSpace == ParticleSystemSimulationSpace::World ? at.InverseTransformPoint(p.position)
                                                                               : p.position;
}

}  // namespace

ParticleSystem* UIParticle::system() const { return GetComponent<ParticleSystem>(); }

void UIParticle::OnPopulateMesh(VertexHelper& vh) {
    vh.Clear();
    const ParticleSystem* ps = system();
    if (!ps) return;
    for (const Particle& p : ps->particles()) {
        const Vector3 c = LocalPosition(*ps, *transform(), p);
        const float h = p.startSize * 0.5f;
        // The channels multiply: a particle alpha of 0.5 under a graphic alpha of 0.5 draws at
        // 0.25.
        const Color tint(p.startColor.r * color.r, p.startColor.g * color.g, p.startColor.b * color.b,
                         p.startColor.a * color.a);
        // Read before the four corners are added, so the second particle's triangles are 4, 5, 6
        // and 6, 7, 4.
        const int first = vh.currentVertCount();
        vh.AddVert({c.x - h, c.y - h, 0}, Color32(tint), Vector2(0, 0));
        vh.AddVert({c.x - h, c.y + h, 0}, Color32(tint), Vector2(0, 1));
        vh.AddVert({c.x + h, c.y + h, 0}, Color32(tint), Vector2(1, 1));
        vh.AddVert({c.x + h, c.y - h, 0}, Color32(tint), Vector2(1, 0));
        vh.AddTriangle(first, first + 1, first + 2);
        vh.AddTriangle(first + 2, first + 3, first);
    }
}

void UIParticle::AppendMeshInputs(MeshInputs& inputs) const {
    Graphic::AppendMeshInputs(inputs);
    inputs.Add(texture.get());
    const ParticleSystem* ps = system();
    if (!ps) return;
    inputs.Add(static_cast<int>(ps->particles().size()));
    for (const Particle& p : ps->particles()) {
        const Vector3 c = LocalPosition(*ps, *transform(), p);
        // The depth is left out because the squares are drawn at z = 0 whatever it is.
        inputs.Add(c.x, c.y);
        inputs.Add(p.startSize);
        inputs.Add(p.startColor);
    }
}

}  // namespace engine
