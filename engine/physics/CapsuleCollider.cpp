#include "engine/physics/CapsuleCollider.h"

#include "engine/core/GameObject.h"
#include "engine/physics/ContentRules.h"
#include "engine/physics/ShapeMath.h"
#include "engine/assets/Fields.h"

namespace engine {

int CapsuleCollider::Axis() const { return direction >= 0 && direction <= 2 ? direction : 1; }

void CapsuleCollider::Scaled(Vector3 worldScale, float& scaledRadius, float& halfLength) const {
    const Vector3 s = Abs(worldScale);
    const int axis = Axis();
    const float across = axis == 0 ? Mathf::Max(s.y, s.z) : (axis == 1 ? Mathf::Max(s.x, s.z) : Mathf::Max(s.x, s.y));
    scaledRadius = std::fabs(radius) * across;
    const float length = std::fabs(height) * s[axis];
    halfLength = Mathf::Max(0.0f, length * 0.5f - scaledRadius);
}

Bounds CapsuleCollider::bounds() const {
    float r, halfLength;
    Scaled(transform()->lossyScale(), r, halfLength);
    Vector3 axis;
    axis[Axis()] = 1.0f;
    const Vector3 tip = ShapeRotation() * axis * halfLength;
    const Vector3 c = ShapePosition();
    Bounds b(c + tip, Vector3(r, r, r) * 2.0f);
    b.Encapsulate(Bounds(c - tip, Vector3(r, r, r) * 2.0f));
    return b;
}

std::optional<ColliderShape> CapsuleCollider::BuildShape(Vector3 worldScale) const {
    float halfLength;
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Capsule;
    Scaled(worldScale, shape.radius, halfLength);
    shape.length = halfLength * 2.0f;
    shape.axis = Axis();
    return shape;
}

std::uint64_t CapsuleCollider::ShapeSettingsHash() const {
    return HashFloats(kHashStart, radius, height, static_cast<float>(Axis()), center.x, center.y, center.z);
}

float CapsuleCollider::Volume(Vector3 worldScale) const {
    float r, halfLength;
    Scaled(worldScale, r, halfLength);
    return Mathf::PI * r * r * (halfLength * 2.0f + 4.0f / 3.0f * r);
}

std::optional<Component::ContentProblem> CapsuleCollider::CheckContent() const {
    return FirstBroken({{"radius", radius > 0.0f, "must be above 0"},
                        {"height", height >= 0.0f, "must not be negative"},
                        {"direction", direction >= 0 && direction <= 2, "must be 0 (x), 1 (y) or 2 (z)"}});
}

}  // namespace engine
