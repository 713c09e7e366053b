#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A capsule along one local axis (direction 0 x, 1 y, 2 z); height is the full length, caps included, and is
// never below the diameter.
class CapsuleCollider : public Collider {
public:
    Vector3 center;
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;

    Bounds bounds() const override;
    std::optional<ContentProblem> CheckContent() const override;

protected:
    std::optional<ColliderShape> BuildShape(Vector3 worldScale) const override;
    std::uint64_t ShapeSettingsHash() const override;
    Vector3 ShapeCenter() const override { return center; }
    float Volume(Vector3 worldScale) const override;

private:
    // Radius and half length of the straight part after scaling.
    void Scaled(Vector3 worldScale, float& scaledRadius, float& halfLength) const;
    int Axis() const;
};

}  // namespace engine
