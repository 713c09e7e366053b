#pragma once

#include <cstdint>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/FreshOnCopy.h"
#include "engine/math/Bounds.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/ColliderShape.h"
#include "engine/physics/PhysicsBackend.h"

namespace engine {

class PhysicsWorld;
class Rigidbody;

// Base of the shapes that take part in collisions, triggers and queries. A solid collider on the object of a
// Rigidbody or below it (down to the next Rigidbody) is part of that body; a trigger or mesh collider there
// moves with the body as a part of its own; anything else is static, and may still be moved by its transform.
// Settings are read at the next physics step, and by a query once this collider's transform has changed or a
// physics component has come or gone.
class Collider : public Component {
public:
    ~Collider() override;

    bool isTrigger = false;

    // The body this collider belongs to, null when static.
    Rigidbody* attachedRigidbody() const;
    // World axis-aligned bounds of the shape, whether or not it is enabled.
    virtual Bounds bounds() const = 0;

    void OnEnable() override;
    void OnDisable() override;

protected:
    friend class PhysicsWorld;
    friend class Rigidbody;

    // The shape with the transform's world scale applied, placed at shapePose() relative to the transform;
    // none when there is nothing to collide with.
    virtual std::optional<ColliderShape> BuildShape(Vector3 worldScale) const = 0;
    // Settings that change the shape or where it sits on the transform; a change rebuilds it.
    virtual std::uint64_t ShapeSettingsHash() const = 0;
    // Offset of the shape's own frame from the transform, in the transform's (scaled) local frame.
    virtual Vector3 ShapeCenter() const { return Vector3::zero(); }
    // Mesh shapes can only be static in the solver: on a body they move with it as a separate part.
    virtual bool IsConvex() const { return true; }
    // Volume of the built shape (for the body's automatic centre of mass and inertia).
    virtual float Volume(Vector3 worldScale) const = 0;

    // World pose of the shape's own frame.
    Vector3 ShapePosition() const;
    Quaternion ShapeRotation() const;

    struct State {
        // Read by every sync of every collider, next to isTrigger: the loop over them all is bound by memory.
        std::uint64_t seenStamp = 0;
        std::uint64_t ownerEpoch = 0;  // bodies come and go: the owner is looked up again
        std::uint64_t settings = 0;
        bool inWorld = false;                           // enabled: registered with the physics world
        bool bound = false;                             // built and placed in the Bullet world
        bool asChild = false;                           // one of the body's compound children
        bool trigger = false;                           // the isTrigger it was built with
        int layer = 0;                                  // the layer its pairs were filtered with
        Rigidbody* body = nullptr;                      // the body it belongs to (as a child or a moving part)
        detail::BackendPtr<detail::BackendShape> native;  // the built shape, and its own object when standalone
        Vector3 scale;
        // A triangle mesh's shape kept while the collider is off, with the settings and scale it was built for.
        detail::BackendPtr<detail::BackendShape> spare;
        std::uint64_t spareSettings = 0;
        Vector3 spareScale;
        Vector3 localPosition;         // of the shape in the body's frame, as a child
        Quaternion localRotation;
        // The contact hooks declared on its object and its body's, for the components' state stamp and the
        // body they were gathered for.
        unsigned hooks = 0;
        std::uint64_t hooksStamp = 0;
        const Rigidbody* hooksBody = nullptr;
    };
    detail::FreshOnCopy<State> state_;
};

}  // namespace engine
