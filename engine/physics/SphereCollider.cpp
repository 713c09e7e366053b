/*
 * A sphere stays round under uneven scale: its radius grows by the largest axis of the scale,
 * signs ignored, so 0.5 under (1, -3, 2) becomes 1.5.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/core/GameObject.h"
#include "engine/physics/ContentRules.h"
#include "engine/physics/ShapeMath.h"
#include "engine/assets/Fields.h"

namespace engine {

Bounds SphereCollider::bounds() const {
    const float r = std::fabs(radius) * MaxAbs(transform()->lossyScale());
    return Bounds(ShapePosition(), Vector3(r, r, r) * 2.0f);
}

std::optional<ColliderShape> SphereCollider::BuildShape(Vector3 worldScale) const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Sphere;
    shape.radius = std::fabs(radius) * MaxAbs(worldScale);
    return shape;
}

// Scale is not part of the hash: a change of scale alone leaves it as it was.
std::uint64_t SphereCollider::ShapeSettingsHash() const { return HashFloats(kHashStart, radius, center.x, center.y, center.z); }

float SphereCollider::Volume(Vector3 worldScale) const {
    const float r = std::fabs(radius) * MaxAbs(worldScale);
    return 4.0f / 3.0f * Mathf::PI * r * r * r;
}

std::optional<Component::ContentProblem> SphereCollider::CheckContent() const {
    // A negative radius is reported here, although the shape, bounds and volume take its absolute
    // value.
    return FirstBroken({{"radius", radius > 0.0f, "must be above 0"}});
}

}  // namespace engine
