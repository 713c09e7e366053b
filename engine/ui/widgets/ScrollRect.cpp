/*
 * Moves content under a view by dragging, and in LateUpdate lets it coast, spring back or stop at
 * the edges before reporting changes. View and content bounds are both kept in the view's local
 * space and are refreshed before use, because layout or other code may have moved either.
 * CalculateOffset() measures the gap for dragging and settling alike. Dragging sets only
 * positions; LateUpdate derives the velocity from the position stored at the end of the previous
 * frame, so that storing has to come last.
 */
#include "engine/ui/widgets/ScrollRect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Time.h"
#include "engine/ui/events/PointerEventData.h"
#include "engine/ui/layout/LayoutRebuilder.h"
#include "engine/ui/layout/RectTransform.h"
#include "engine/ui/layout/RectTransformUtility.h"

namespace engine {
namespace {

// Exact comparison on purpose of change detection: the smallest move counts.
bool Same(Vector2 a, Vector2 b) { return a.x == b.x && a.y == b.y; }

}  // namespace

RectTransform* ScrollRect::viewRect() const { return viewport ? viewport.get() : rectTransform(); }

void ScrollRect::UpdateBounds() const {
    const RectTransform* view = viewRect();
    const Rect vr = view ? view->rect() : Rect();
    viewBounds_ = {vr.min(), vr.max()};
    const RectTransform* c = content.get();
    if (!c || !view) {
        contentBounds_ = {};
        return;
    }
    // The content's corners in the view's space.
    Vector2 min(std::numeric_limits<float>::max(), std::numeric_limits<float>::max());
    // The limits start inverted so the first corner replaces both. The negated max is needed
    // because min() of a float is the smallest positive value.
    Vector2 max(-std::numeric_limits<float>::max(), -std::numeric_limits<float>::max());
    for (const Vector3& corner : c->GetWorldCorners()) {
        const Vector3 p = view->InverseTransformPoint(corner);
        min = Vector2::Min(min, {p.x, p.y});
        max = Vector2::Max(max, {p.x, p.y});
    }
    Vector2 size = max - min;
    Vector2 center = (min + max) / 2.0f;
    // Content smaller than the view is treated as filling it, placed by its pivot.
    const Vector2 excess = viewBounds_.size() - size;
    for (int axis = 0; axis < 2; ++axis) {
        if (excess[axis] > 0.0f) {
            // The bounds grow away from the pivot. With a view 100 high, content 60 high and pivot
            // y 1, the centre drops by 20 and the top edge stays put; a pivot of 0.5 grows both
            // sides equally.
            center[axis] -= excess[axis] * (c->pivot()[axis] - 0.5f);
            size[axis] = viewBounds_.size()[axis];
        }
    }
    contentBounds_ = {center - size / 2.0f, center + size / 2.0f};
}

// Returns the correction that closes the gap left after moving the content by delta, or zero where
// there is none. With a view from 0 to 100 and content from 0 to 300, a delta of 20 bares the left
// edge and gives -20. UpdateBounds() makes content at least as large as the view, so at most one
// edge per axis shows a gap. Gaps within 0.001 are taken as rounding.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (movementType == MovementType::Unrestricted) return offset;
    const Vector2 min = contentBounds_.min + delta;
    const Vector2 max = contentBounds_.max + delta;
    if (horizontal) {
        const float minOffset = viewBounds_.min.x - min.x;
        const float maxOffset = viewBounds_.max.x - max.x;
        if (minOffset < -0.001f) {
            offset.x = minOffset;
        } else if (maxOffset > 0.001f) {
            offset.x = maxOffset;
        }
    }
    if (vertical) {
        const float minOffset = viewBounds_.min.y - min.y;
        const float maxOffset = viewBounds_.max.y - max.y;
        if (maxOffset > 0.001f) {
            offset.y = maxOffset;
        } else if (minOffset < -0.001f) {
            offset.y = minOffset;
        }
    }
    return offset;
}

// Turns overshoot into a resisted distance that keeps its sign and approaches the view's size
// without reaching it. An overshoot of 100 in a view of 100 gives about 35.5.
float ScrollRect::RubberDelta(float overStretching, float viewSize) {
    return (1.0f - 1.0f / (std::fabs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize *
           (overStretching < 0.0f ? -1.0f : 1.0f);
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    RectTransform* c = content.get();
    if (!c) return;
    const Vector2 current = c->anchoredPosition();
    // An axis that is switched off keeps its current position, whatever the caller computed for
    // it.
    if (!horizontal) position.x = current.x;
    if (!vertical) position.y = current.y;
    if (!Same(position, current)) {
        c->SetAnchoredPosition(position);
        UpdateBounds();
    }
}

// Stops any coasting before a drag has begun.
void ScrollRect::OnInitializePotentialDrag(PointerEventData&) { velocity_ = Vector2::zero(); }

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    RectTransform* view = viewRect();
    if (!IsActive() || !content || !view) return;
    UpdateBounds();
    pointerStartLocalCursor_ = Vector2::zero();
    RectTransformUtility::ScreenPointToLocalPointInRectangle(*view, eventData.position, eventData.pressEventCamera(),
                                                             pointerStartLocalCursor_);
    // Drags are measured from this start and not from the last event, so errors do not add up and
    // the content stays tied to the pointer.
    contentStartPosition_ = content->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    RectTransform* view = viewRect();
    if (!dragging_ || !IsActive() || !content || !view) return;
    Vector2 localCursor;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*view, eventData.position,
                                                                  eventData.pressEventCamera(), localCursor)) {
        return;
    }
    UpdateBounds();
    Vector2 position = contentStartPosition_ + (localCursor - pointerStartLocalCursor_);
    // How far past the edges that would take the content.
    const Vector2 offset = CalculateOffset(position - content->anchoredPosition());
    // Puts the content back at the edge, which is where Clamped leaves it. Elastic then gives part
    // of the overshoot back: 100 past the edge in a view of 100 ends about 35.5 past it.
    position += offset;
    if (movementType == MovementType::Elastic) {
        for (int axis = 0; axis < 2; ++axis) {
            if (offset[axis] != 0.0f) position[axis] -= RubberDelta(offset[axis], viewBounds_.size()[axis]);
        }
    }
    SetContentAnchoredPosition(position);
}

// The velocity is left alone so LateUpdate can let the content coast.
void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity_ = Vector2::zero();
    // Makes the first LateUpdate after enabling record a baseline without invoking onValueChanged.
    hasPrevious_ = false;
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.get();
    if (!c) return;
    UpdateBounds();
    // Unscaled time keeps scrolling alive while the game's time scale is 0.
    const float dt = Time::unscaledDeltaTime();
    Vector2 offset = CalculateOffset(Vector2::zero());
    if (!dragging_ && (!Same(offset, Vector2::zero()) || !Same(velocity_, Vector2::zero())) && dt > 0.0f) {
        Vector2 position = c->anchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            if (movementType == MovementType::Elastic && offset[axis] != 0.0f) {
                float speed = velocity_[axis];
                // The target is the edge itself, since the offset is the distance back to it;
                // speed is carried between frames through velocity_.
                position[axis] = Mathf::SmoothDamp(position[axis], position[axis] + offset[axis], speed, elasticity,
                                                   Mathf::Infinity, dt);
                // Speeds under 1 unit per second are cut to 0, so the motion comes to an end.
                if (std::fabs(speed) < 1.0f) speed = 0.0f;
                velocity_[axis] = speed;
            } else if (inertia) {
                // The rate is the share of speed left after one second, so the slowing does not
                // depend on frame rate: a rate of 0.25 leaves half after 0.5 seconds.
                velocity_[axis] *= std::pow(decelerationRate, dt);
                if (std::fabs(velocity_[axis]) < 1.0f) velocity_[axis] = 0.0f;
                position[axis] += velocity_[axis] * dt;
            } else {
                velocity_[axis] = 0.0f;
            }
        }
        if (movementType == MovementType::Clamped) {
            // Tests the position about to be set, as the bounds still describe the current one.
            offset = CalculateOffset(position - c->anchoredPosition());
            position += offset;
        }
        SetContentAnchoredPosition(position);
    }
    if (dragging_ && inertia && dt > 0.0f) {
        const Vector2 newVelocity = (c->anchoredPosition() - prevPosition_) / dt;
        // Blends towards the latest speed, by a fifth at a dt of 0.02, so one uneven frame does
        // not decide the throw.
        velocity_ = Vector2::Lerp(velocity_, newVelocity, dt * 10.0f);
    }
    const Vector2 now = c->anchoredPosition();
    // Bounds are compared as well as the position, since resizing the view or content changes the
    // normalized position without a move.
    const bool changed = !hasPrevious_ || !Same(viewBounds_.min, prevViewBounds_.min) ||
                         !Same(viewBounds_.max, prevViewBounds_.max) ||
                         !Same(contentBounds_.min, prevContentBounds_.min) ||
                         !Same(contentBounds_.max, prevContentBounds_.max) || !Same(now, prevPosition_);
    if (changed) {
        if (hasPrevious_) onValueChanged.Invoke(normalizedPosition());
        // Stores the position read before the callback, so a listener that moves the content
        // causes another report next frame.
        prevPosition_ = now;
        prevViewBounds_ = viewBounds_;
        prevContentBounds_ = contentBounds_;
        hasPrevious_ = true;
    }
}

Vector2 ScrollRect::normalizedPosition() const { return {NormalizedOnAxis(0), NormalizedOnAxis(1)}; }

void ScrollRect::SetNormalizedPosition(Vector2 value) {
    SetNormalizedOnAxis(value.x, 0);
    SetNormalizedOnAxis(value.y, 1);
}

// 0 means the minimum edges meet (left or bottom), 1 the maximum edges. With a view from 0 to 100
// and content from -50 to 250, 200 is hidden and the result is 0.25.
float ScrollRect::NormalizedOnAxis(int axis) const {
    UpdateBounds();
    const float hidden = contentBounds_.size()[axis] - viewBounds_.size()[axis];
    // With nothing hidden there is no range to divide by, so the answer is one end or the other.
    if (hidden <= 0.001f) return viewBounds_.min[axis] > contentBounds_.min[axis] ? 1.0f : 0.0f;
    return (viewBounds_.min[axis] - contentBounds_.min[axis]) / hidden;
}

void ScrollRect::SetNormalizedOnAxis(float value, int axis) {
    RectTransform* c = content.get();
    if (!c) return;
    // Pending layout could change the content's size, and the hidden length below must come from
    // the final size.
    LayoutRebuilder::ForceRebuildLayoutImmediate(*c);
    UpdateBounds();
    const float hidden = contentBounds_.size()[axis] - viewBounds_.size()[axis];
    // The inverse of NormalizedOnAxis(): 0.25 with 200 hidden puts the minimum edge 50 before the
    // view's. The value is not clamped, so one outside 0 to 1 goes past an edge.
    const float wantedMin = viewBounds_.min[axis] - value * hidden;
    Vector2 anchored = c->anchoredPosition();
    // The content's bounds are in the view's space; at unit scale between them a move of the bounds is a move of
    // the anchored position.
    const float newAnchored = anchored[axis] + wantedMin - contentBounds_.min[axis];
    if (std::fabs(anchored[axis] - newAnchored) > 0.01f) {
        anchored[axis] = newAnchored;
        // Set directly and not through SetContentAnchoredPosition(), so it also works on an axis
        // switched off for scrolling.
        c->SetAnchoredPosition(anchored);
        // Otherwise leftover coasting would carry the content away from the requested position.
        velocity_[axis] = 0.0f;
        UpdateBounds();
    }
}

}  // namespace engine
