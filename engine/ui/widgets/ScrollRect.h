#pragma once

#include "engine/core/Callbacks.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/events/EventHandlers.h"

namespace engine {

class RectTransform;

// A viewport onto a larger content rect that a drag moves. Elastic movement lets the content be pulled past
// its edges with growing resistance and springs it back (over about `elasticity` seconds); clamped movement
// stops it at the edges; unrestricted lets it go anywhere. After a drag the content keeps its speed, slowing
// by `decelerationRate` per second, when inertia is on. Moves on real time.
class ScrollRect : public UIBehaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    Ref<RectTransform> content;
    // The visible area; the scroll rect's own rect when not set.
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;
    // The normalised position after every change.
    Callbacks<Vector2> onValueChanged;

    // Units per second of the content's anchored position.
    Vector2 velocity() const { return velocity_; }
    void SetVelocity(Vector2 value) { velocity_ = value; }
    void StopMovement() { velocity_ = Vector2::zero(); }

    // 0 to 1 over the hidden length: (0, 0) shows the bottom-left of the content, (1, 1) its top-right.
    Vector2 normalizedPosition() const;
    void SetNormalizedPosition(Vector2 value);
    float horizontalNormalizedPosition() const { return NormalizedOnAxis(0); }
    void SetHorizontalNormalizedPosition(float value) { SetNormalizedOnAxis(value, 0); }
    float verticalNormalizedPosition() const { return NormalizedOnAxis(1); }
    void SetVerticalNormalizedPosition(float value) { SetNormalizedOnAxis(value, 1); }

    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    struct Bounds2 {
        Vector2 min;
        Vector2 max;
        Vector2 size() const { return max - min; }
    };
    RectTransform* viewRect() const;
    // The view and the content (in the view's space), the content grown to the view where it is smaller.
    void UpdateBounds() const;
    Vector2 CalculateOffset(Vector2 delta) const;
    void SetContentAnchoredPosition(Vector2 position);
    float NormalizedOnAxis(int axis) const;
    void SetNormalizedOnAxis(float value, int axis);
    static float RubberDelta(float overStretching, float viewSize);

    Vector2 velocity_;
    bool dragging_ = false;
    Vector2 pointerStartLocalCursor_;
    Vector2 contentStartPosition_;
    Vector2 prevPosition_;
    mutable Bounds2 viewBounds_;
    mutable Bounds2 contentBounds_;
    Bounds2 prevViewBounds_;
    Bounds2 prevContentBounds_;
    bool hasPrevious_ = false;
};

}  // namespace engine
