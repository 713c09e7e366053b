#include "engine/physics/BoxCollider.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/ContentRules.h"
#include "engine/physics/ShapeMath.h"
#include "engine/assets/Fields.h"

namespace engine {

Bounds BoxCollider::bounds() const {
    const Vector3 half = Abs(Vector3::Scale(size, transform()->lossyScale())) * 0.5f;
    return RotatedBox(ShapePosition(), ShapeRotation(), half);
}

std::optional<ColliderShape> BoxCollider::BuildShape(Vector3 worldScale) const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Box;
    shape.halfExtents = Abs(Vector3::Scale(size, worldScale)) * 0.5f;
    return shape;
}

std::uint64_t BoxCollider::ShapeSettingsHash() const {
    return HashFloats(kHashStart, size.x, size.y, size.z, center.x, center.y, center.z);
}

float BoxCollider::Volume(Vector3 worldScale) const {
    const Vector3 s = Abs(Vector3::Scale(size, worldScale));
    return s.x * s.y * s.z;
}

std::optional<Component::ContentProblem> BoxCollider::CheckContent() const {
    return FirstBroken({{"size", size.x > 0.0f && size.y > 0.0f && size.z > 0.0f, "every side must be above 0"}});
}

}  // namespace engine
