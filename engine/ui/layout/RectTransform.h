#pragma once

#include <array>
#include <limits>
#include <string>

#include "engine/core/Transform.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/ui/graphics/MeshInputs.h"
#include "engine/ui/layout/LayoutWatch.h"

namespace engine {

// The rectangle of a UI element inside its parent's rect: anchors (the share of the parent's rect each corner
// follows, 0..1), pivot (the point of the own rect the position refers to, 0..1), anchored position (the
// pivot's offset from the anchors' reference point) and size delta (the size beyond the anchors' span).
// Positions and sizes are in the parent's local units, y up.
//
// The anchored position is the truth and the local position follows it, so a parent's resize keeps the
// children anchored. A local or world position set through the Transform is taken over on the next read or
// layout (a move by a Transform tween keeps working). Replaces the object's plain Transform when added.
class RectTransform : public Transform {
public:
    enum class Edge { Left, Right, Top, Bottom };
    enum class Axis { Horizontal, Vertical };

    RectTransform();
    // A copy is linked into a tree, which restamps the hierarchy, which the remembered rect checks.
    RectTransform(const RectTransform& other) = default;

    // A new object with a rect, under `parent` (at the scene root when null).
    static RectTransform* Create(std::string name, Transform* parent = nullptr);
    // Grows whenever any rect's own values change or a rect appears: with the transforms' stamps it tells
    // whether any rect may need placing again.
    static std::uint64_t rectStamp();
    // Grows whenever a rect appears: a rect whose values are set is placed there and then, so only new rects,
    // with rects moved through the Transform and re-parented ones, are left for the canvas update to place.
    static std::uint64_t newRectStamp();

    Vector2 anchorMin() const { return anchorMin_; }
    void SetAnchorMin(Vector2 value);
    Vector2 anchorMax() const { return anchorMax_; }
    void SetAnchorMax(Vector2 value);
    void SetAnchors(Vector2 min, Vector2 max);
    Vector2 pivot() const { return pivot_; }
    void SetPivot(Vector2 value);
    Vector2 sizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vector2 value);

    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(Vector2 value);
    // With the local z.
    Vector3 anchoredPosition3D() const;
    void SetAnchoredPosition3D(Vector3 value);

    // The lower-left and upper-right corners' offsets from their anchors.
    Vector2 offsetMin() const;
    void SetOffsetMin(Vector2 value);
    Vector2 offsetMax() const;
    void SetOffsetMax(Vector2 value);

    // In own local units, relative to the pivot.
    Rect rect() const;
    // The rect inside a parent of that rect: for walks from the top, which know it already.
    Rect RectIn(const Rect& parentRect) const;
    // The parent's rect size (zero when the parent has no rect).
    Vector2 parentSize() const;
    // Bottom-left, top-left, top-right, bottom-right.
    std::array<Vector3, 4> GetLocalCorners() const;
    std::array<Vector3, 4> GetWorldCorners() const;

    // Size along an axis, keeping the anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors on one parent edge, `inset` from it, `size` long on that axis.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // Places this rect and its descendants from their anchored positions: after a change made through the
    // plain Transform (a re-parenting that kept the local pose); the canvas update does it every frame.
    void ForceUpdateRectTransforms();

private:
    friend class LayoutRebuilder;

    // Takes over a local position set through the Transform.
    void Adopt() const;
    void Adopt(const Rect& parentRect) const;
    // Local position from the anchored position; then the children when the rect changed. Passes found
    // by a walk from the top hand each rect its parent's, rather than each working it out up the tree.
    void Apply() { Apply(ParentRect()); }
    void Apply(const Rect& parentRect);
    void ForceUpdateRectTransforms(const Rect& parentRect);
    Vector2 AnchorReference(const Rect& parentRect) const;
    Rect ParentRect() const;
    // Nothing moved it since it was last placed in its parent's rect as that is now: setting a value it
    // already has changes nothing.
    bool Placed() const;
    void Changed();  // a value of this rect changed: place it and its subtree

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100.0f, 100.0f};
    mutable Vector2 anchoredPosition_;
    mutable Vector3 lastWritten_{Vector3::zero()};
    Rect notifiedRect_;
    // The parent rect of the last placing (none at first): while it and the local position stay as they were,
    // placing again would change nothing, as every change of this rect's own values places it at once.
    Rect placedIn_{std::numeric_limits<float>::quiet_NaN(), 0, 0, 0};
    // rect() as last worked out, good while no rect value anywhere changed and no transform changed parent
    // since: graphics and layouts ask for it many times an update, and each answer would walk up to the canvas.
    mutable Rect cachedRect_;
    mutable std::uint64_t cachedRectEpoch_ = 0;
    mutable std::uint64_t cachedHierarchyStamp_ = 0;
    // What the layout rooted here read and wrote before its last run.
    MeshInputs layoutRunFrom_;
    LayoutWatch layoutWatch_;
};

}  // namespace engine
