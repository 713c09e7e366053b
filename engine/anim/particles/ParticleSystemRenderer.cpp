/*
 * Turns the live particles into one mesh with a quad for each, laid out for the camera that asks.
 * Local and world simulation meet in the two conversion helpers, so all the corners come out in
 * world space and the model matrix stays identity. The mesh object is kept between calls and
 * refilled, so each call overwrites the geometry handed out by the one before. The bounds use the
 * same conversions but need no camera.
 */
#include "engine/anim/particles/ParticleSystemRenderer.h"

#include "engine/anim/particles/ParticleSystem.h"
#include "engine/assets/Fields.h"
#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {

// The particle's position in the world, wherever it is simulated.
Vector3 WorldPosition(const ParticleSystem& system, const Particle& p) {
    return system.main.simulationSpace == ParticleSystemSimulationSpace::World ? p.position
                                                                               : system.transform()->TransformPoint(p.position);
}

Vector3 WorldVelocity(const ParticleSystem& system, const Particle& p) {
    return system.main.simulationSpace == ParticleSystemSimulationSpace::World
               ? p.velocity
               : system.transform()->localToWorldMatrix().MultiplyVector(p.velocity);
}

// A quad from `from` along `length` and ±`halfWidth` to either side.
void AppendQuad(Mesh& mesh, Vector3 from, Vector3 length, Vector3 halfWidth, Color color) {
    // Taken before the vertices go in, so the indices address this quad's own corners: the second
    // quad has base 4 and triangles 4, 5, 6 and 4, 6, 7.
    const int base = mesh.vertexCount();
    mesh.vertices.insert(mesh.vertices.end(),
                         {from - halfWidth, from + length - halfWidth, from + length + halfWidth, from + halfWidth});
    mesh.uv.insert(mesh.uv.end(), {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    mesh.colors.insert(mesh.colors.end(), 4, color);
    const Vector3 normal = Vector3::Cross(length, halfWidth).normalized();
    mesh.normals.insert(mesh.normals.end(), 4, normal);
    mesh.triangles.insert(mesh.triangles.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

}  // namespace

bool ParticleSystemRenderer::BuildMesh(const Camera& camera, RenderMesh& out) {
    auto* system = GetComponent<ParticleSystem>();
    if (!system || system->particleCount() == 0) return false;
    std::shared_ptr<Mesh>& mesh = *mesh_;
    if (!mesh) mesh = std::make_shared<Mesh>();
    mesh->Clear();
    const Transform& view = *camera.transform();
    const Vector3 right = view.right(), up = view.up(), forward = view.forward();
    for (const Particle& p : system->particles()) {
        const Vector3 at = WorldPosition(*system, p);
        const float half = p.startSize * 0.5f;
        switch (renderMode) {
            case ParticleSystemRenderMode::Stretch: {
                const Vector3 velocity = WorldVelocity(*system, p);
                const float speed = velocity.magnitude();
                // A particle at rest has no direction of its own, so the camera's up stands in and
                // the division by zero is avoided.
                const Vector3 along = speed > 1e-5f ? velocity / speed : up;
                Vector3 side = Vector3::Cross(along, forward);
                // The cross product vanishes when the particle flies straight along the view
                // direction; the camera's right then gives the quad a width.
                side = side.sqrMagnitude() > 1e-8f ? side.normalized() : right;
                // With lengthScale 2, size 0.5, velocityScale 0.1 and speed 10 the quad is 1 + 1 =
                // 2 long, running backwards from the particle.
                const float length = lengthScale * p.startSize + velocityScale * speed;
                AppendQuad(*mesh, at, -along * length, side * half, p.startColor);
                break;
            }
            case ParticleSystemRenderMode::HorizontalBillboard:
                // Starting half a size back puts the particle in the middle: size 2 at z = 5
                // covers z from 4 to 6.
                AppendQuad(*mesh, at - Vector3::forward() * half, Vector3::forward() * p.startSize, Vector3::right() * half,
                           p.startColor);
                break;
            case ParticleSystemRenderMode::VerticalBillboard: {
                // Perpendicular to the world's up, so the quad stays upright however the camera
                // tilts; looking straight up or down leaves no such side, hence the fallback.
                Vector3 side = Vector3::Cross(Vector3::up(), forward);
                side = side.sqrMagnitude() > 1e-8f ? side.normalized() : right;
                AppendQuad(*mesh, at - Vector3::up() * half, Vector3::up() * p.startSize, side * half, p.startColor);
                break;
            }
            case ParticleSystemRenderMode::Billboard:
                AppendQuad(*mesh, at - up * half, up * p.startSize, right * half, p.startColor);
                break;
        }
    }
    out.mesh = mesh;
    out.dynamic = true;
    out.model = Matrix4x4::identity();
    return true;
}

Bounds ParticleSystemRenderer::bounds() const {
    auto* system = GetComponent<ParticleSystem>();
    if (!system || system->particleCount() == 0) return Bounds(transform()->position(), Vector3());
    const float stretch = renderMode == ParticleSystemRenderMode::Stretch ? lengthScale : 1.0f;
    // Starts at a particle rather than at the object, which may be far from particles simulated in
    // world space and would enlarge the box for nothing.
    Bounds b(WorldPosition(*system, system->particles().front()), Vector3());
    for (const Particle& p : system->particles()) {
        Bounds around(WorldPosition(*system, p), Vector3::one() * p.startSize * stretch);
        if (renderMode == ParticleSystemRenderMode::Stretch) around.Expand(velocityScale * WorldVelocity(*system, p).magnitude() * 2.0f);
        b.Encapsulate(around);
    }
    return b;
}

}  // namespace engine
