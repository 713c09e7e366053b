#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Mesh.h"
#include "engine/core/MeshReceiver.h"
#include "engine/physics/Collider.h"

namespace engine {

// A two-sided triangle mesh. The solver never moves it: on a body it is a part that follows the body (other
// bodies collide with it; the body itself takes no contact response from it). The mesh is read again when
// sharedMesh changes, or its counts or a sample of its vertices do. A mesh generator on the object hands it
// each mesh it builds.
class MeshCollider : public Collider, public MeshReceiver {
public:
    std::shared_ptr<Mesh> sharedMesh;

    void ReceiveMesh(std::shared_ptr<Mesh> mesh) override { sharedMesh = std::move(mesh); }
    // A generated road collides within 2 cm of the drawn one.
    float surfaceTolerance() const override { return 0.02f; }

    Bounds bounds() const override;

protected:
    std::optional<ColliderShape> BuildShape(Vector3 worldScale) const override;
    std::uint64_t ShapeSettingsHash() const override;
    bool IsConvex() const override { return false; }
    float Volume(Vector3) const override { return 0.0f; }

private:
    // The world bounds as last computed, and for which transform and settings.
    struct Data {
        Bounds bounds;
        std::uint64_t boundsStamp = 0;
        std::uint64_t boundsSettings = 0;
    };
    mutable detail::FreshOnCopy<Data> data_;
};

}  // namespace engine
