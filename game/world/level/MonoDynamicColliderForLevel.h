#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Bounds.h"
#include "engine/physics/Collider.h"
#include "game/frame/events/KTEventArgs.h"

// A collider the level switches on only while a race vehicle is near it, with its extent from the level
// tooling: in world space, or relative to the collider's position when taken from a mesh.
class ColliderAndMeshRenderer {
public:
    engine::Ref<engine::Collider> collider;
    bool isOverrideDistance = false;
    float overrideDistance = 50;
    engine::Bounds bounds;
    bool isMeshFilter = false;

    float Threshold(float enableDistance) const { return isOverrideDistance ? overrideDistance : enableDistance; }
    friend bool operator==(const ColliderAndMeshRenderer& a, const ColliderAndMeshRenderer& b) {
        return a.collider == b.collider;
    }
};

// Keeps the physics cheap: every few physics steps (more often on stronger devices) each listed collider is
// switched on when some race vehicle is within its distance, off otherwise.
class MonoDynamicColliderForLevel : public engine::Component {
public:
    float enableDistance = 50;
    std::vector<ColliderAndMeshRenderer> DistanceEnableColliderList;

    int FrameGap() const { return frameGap; }
    void Start() override;
    void OnDestroy() override;
    void FixedUpdate() override;
    void Refresh();

private:
    void OnCallUpdate(const std::any& sender, const KTEventArgs& args);

    float distance = 0;
    engine::Vector3 targetPos;
    std::int32_t frameGap = 0;
    std::int32_t frame = 0;
    bool listening_ = false;
};

// Markers the level tooling leaves in a template; nothing at run time.
class MonoInvisibleCheckPoint : public engine::Component {
public:
    engine::Ref<engine::Collider> invisibleCheckPoint;
};
class MonoToolForSpringBoard : public engine::Component {};
class MonoCustomFinishArea : public engine::Component {};
class RoadTemplateID : public engine::Component {
public:
    std::int32_t ID = 0;
};
