#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    Vector3 center;
    Vector3 size = Vector3::one();

    Bounds bounds() const override;
    std::optional<ContentProblem> CheckContent() const override;

protected:
    std::optional<ColliderShape> BuildShape(Vector3 worldScale) const override;
    std::uint64_t ShapeSettingsHash() const override;
    Vector3 ShapeCenter() const override { return center; }
    float Volume(Vector3 worldScale) const override;
};

}  // namespace engine
