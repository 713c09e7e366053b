/*
 * Works out a rect from its anchors, pivot and size delta, and keeps the Transform's local
 * position in step with the anchored position. A setter first adopts a move made through the
 * Transform, then stores its value; Changed then bumps the global epoch and places the rect, going
 * on to the children if the rect itself differs. lastWritten_ tells outside moves from this
 * class's own writes, so a local position written here has to be recorded there too.
 */
#include "engine/ui/layout/RectTransform.h"

#include "engine/core/ComponentCast.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {
namespace {

bool Same(Vector2 a, Vector2 b) { return a.x == b.x && a.y == b.y; }

bool SameRect(const Rect& a, const Rect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

// Grows whenever any rect's own values change or a rect appears (taking over an object's children); starts
// above every cache's initial 0.
std::uint64_t rectEpoch = 1;
// Counts new rects only, while rectEpoch also moves with value changes.
std::uint64_t rectsMade = 0;

}  // namespace

// A rect that takes over an object's children changes their parent's rect.
RectTransform::RectTransform() {
    isRect_ = true;
    ++rectEpoch;
    ++rectsMade;
}

std::uint64_t RectTransform::rectStamp() { return rectEpoch; }

std::uint64_t RectTransform::newRectStamp() { return rectsMade; }

RectTransform* RectTransform::Create(std::string name, Transform* parent) {
    return GameObject::Create(std::move(name), parent)->AddComponent<RectTransform>();
}

RectTransform* UIBehaviour::rectTransform() const { return ComponentCast<RectTransform>(transform()); }

Rect RectTransform::ParentRect() const {
    const auto* parentRect = ComponentCast<RectTransform>(parent());
    // Without a parent rect the anchors have nothing to span, so the size is the size delta alone.
    return parentRect ? parentRect->rect() : Rect();
}

Vector2 RectTransform::parentSize() const { return ParentRect().size(); }

Rect RectTransform::rect() const {
    // A rect follows from its own values and its parents' sizes, never from where anything is, so moving
    // transforms leave it as it was.
    const std::uint64_t hierarchy = Transform::hierarchyStamp();
    if (cachedRectEpoch_ != rectEpoch || cachedHierarchyStamp_ != hierarchy) {
        // Climbs through the parents' rect(), stopping at the first whose own cache is current.
        cachedRect_ = RectIn(ParentRect());
        cachedRectEpoch_ = rectEpoch;
        cachedHierarchyStamp_ = hierarchy;
    }
    return cachedRect_;
}

// False until the first placing, since placedIn_ starts with a NaN, which equals nothing; a setter
// given the default value therefore still places a new rect.
bool RectTransform::Placed() const {
    const Vector3 local = localPosition();
    return local.x == lastWritten_.x && local.y == lastWritten_.y && local.z == lastWritten_.z &&
           SameRect(placedIn_, ParentRect());
}

Rect RectTransform::RectIn(const Rect& parentRect) const {
    // In a parent 200 wide, anchors 0.25 and 0.75 with a size delta of 20 give 100 + 20 = 120;
    // with pivot 0.5 the rect then starts at x = -60.
    const Vector2 size = Vector2::Scale(parentRect.size(), anchorMax_ - anchorMin_) + sizeDelta_;
    return Rect(-Vector2::Scale(pivot_, size), size);
}

Vector2 RectTransform::AnchorReference(const Rect& parentRect) const {
    // The pivot picks the point between the anchors: anchors 0 and 1 with pivot 0.25 give 0.25,
    // which is x = -50 in a parent that starts at -100 and is 200 wide.
    const Vector2 anchor = anchorMin_ + Vector2::Scale(anchorMax_ - anchorMin_, pivot_);
    return parentRect.position() + Vector2::Scale(parentRect.size(), anchor);
}

void RectTransform::Adopt() const {
    const Vector3 local = localPosition();
    // Tested here as well as in the overload, to spare working out the parent's rect when nothing
    // moved.
    if (local.x == lastWritten_.x && local.y == lastWritten_.y && local.z == lastWritten_.z) return;
    Adopt(ParentRect());
}

void RectTransform::Adopt(const Rect& parentRect) const {
    const Vector3 local = localPosition();
    if (local.x == lastWritten_.x && local.y == lastWritten_.y && local.z == lastWritten_.z) return;
    const Vector2 reference = AnchorReference(parentRect);
    // Uses the anchors and pivot as they stand, so it has to run before a setter changes them.
    anchoredPosition_ = Vector2(local.x, local.y) - reference;
    lastWritten_ = local;
}

void RectTransform::Apply(const Rect& parentRect) {
    placedIn_ = parentRect;
    Adopt(parentRect);
    const Vector2 reference = AnchorReference(parentRect);
    const Vector3 local(reference.x + anchoredPosition_.x, reference.y + anchoredPosition_.y, localPosition().z);
    // Writes the Transform only on a real difference; the local z is kept as it is.
    if (!(local.x == lastWritten_.x && local.y == lastWritten_.y && local.z == lastWritten_.z)) {
        SetLocalPosition(local);
    }
    lastWritten_ = local;

    const Rect now = RectIn(parentRect);
    // Children depend on this rect, not on where it sits, so a mere move ends here.
    if (SameRect(now, notifiedRect_)) return;
    // Recorded before the listeners run, so a nested placing from one of them compares with this
    // rect and notifies again only if it changes once more.
    notifiedRect_ = now;
    for (UIBehaviour* behaviour : gameObject()->GetComponents<UIBehaviour>()) {
        if (behaviour->isActiveAndEnabled()) behaviour->OnRectTransformDimensionsChange();
    }
    // Read again: a listener may have changed this rect.
    const Rect placed = RectIn(parentRect);
    for (int i = 0; i < childCount(); ++i) {
        if (auto* child = ComponentCast<RectTransform>(GetChild(i))) child->Apply(placed);
    }
}

void RectTransform::Changed() {
    // Before placing, so that listeners asking for rect() don't get a remembered one.
    ++rectEpoch;
    Apply();
}

void RectTransform::ForceUpdateRectTransforms() { ForceUpdateRectTransforms(ParentRect()); }

void RectTransform::ForceUpdateRectTransforms(const Rect& parentRect) {
    const Vector3 local = localPosition();
    const bool moved = local.x != lastWritten_.x || local.y != lastWritten_.y || local.z != lastWritten_.z;
    if (moved || !SameRect(parentRect, placedIn_)) Apply(parentRect);
    const Rect placed = RectIn(parentRect);
    // Goes on even if this rect was in place, as one further down may have been moved or
    // re-parented.
    for (int i = 0; i < childCount(); ++i) {
        if (auto* child = ComponentCast<RectTransform>(GetChild(i))) child->ForceUpdateRectTransforms(placed);
    }
}

void RectTransform::SetAnchorMin(Vector2 value) {
    if (Same(value, anchorMin_) && Placed()) return;
    // Without this, Apply would meet the outside move after the change and work out the anchored
    // position from the new anchors.
    Adopt();
    anchorMin_ = value;
    Changed();
}

void RectTransform::SetAnchorMax(Vector2 value) {
    if (Same(value, anchorMax_) && Placed()) return;
    Adopt();
    anchorMax_ = value;
    Changed();
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    if (Same(min, anchorMin_) && Same(max, anchorMax_) && Placed()) return;
    Adopt();
    anchorMin_ = min;
    anchorMax_ = max;
    Changed();
}

void RectTransform::SetPivot(Vector2 value) {
    if (Same(value, pivot_) && Placed()) return;
    Adopt();
    pivot_ = value;
    Changed();
}

void RectTransform::SetSizeDelta(Vector2 value) {
    if (Same(value, sizeDelta_) && Placed()) return;
    Adopt();
    sizeDelta_ = value;
    Changed();
}

Vector2 RectTransform::anchoredPosition() const {
    Adopt();
    return anchoredPosition_;
}

void RectTransform::SetAnchoredPosition(Vector2 value) {
    // The stored value is compared without adopting; after an outside move Placed() is false, so
    // setting the same value again still moves the rect back.
    if (Same(value, anchoredPosition_) && Placed()) return;
    // Has to come before the new value is stored, or the adopting inside Apply would overwrite it
    // with the outside move.
    Adopt();
    anchoredPosition_ = value;
    Changed();
}

Vector3 RectTransform::anchoredPosition3D() const {
    const Vector2 p = anchoredPosition();
    return {p.x, p.y, localPosition().z};
}

void RectTransform::SetAnchoredPosition3D(Vector3 value) {
    Adopt();
    anchoredPosition_ = Vector2(value.x, value.y);
    const Vector3 local = localPosition();
    if (local.z != value.z) {
        SetLocalPosition({local.x, local.y, value.z});
        // Otherwise Apply would take the new z for an outside move and replace the anchored
        // position just set.
        lastWritten_.z = value.z;
    }
    Changed();
}

Vector2 RectTransform::offsetMin() const { return anchoredPosition() - Vector2::Scale(sizeDelta_, pivot_); }

Vector2 RectTransform::offsetMax() const {
    return anchoredPosition() + Vector2::Scale(sizeDelta_, Vector2::one() - pivot_);
}

void RectTransform::SetOffsetMin(Vector2 value) {
    // offsetMin() adopts outside moves, so the fields below are current. The upper-right corner
    // stays put: an offset of 10 with pivot 0.5 takes 10 off the size and moves the pivot by 5.
    const Vector2 offset = value - offsetMin();
    sizeDelta_ -= offset;
    anchoredPosition_ += Vector2::Scale(offset, Vector2::one() - pivot_);
    Changed();
}

void RectTransform::SetOffsetMax(Vector2 value) {
    // The lower-left corner stays put here: the size grows by the offset and the pivot moves by
    // its share of it.
    const Vector2 offset = value - offsetMax();
    sizeDelta_ += offset;
    anchoredPosition_ += Vector2::Scale(offset, pivot_);
    Changed();
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
    const Rect r = rect();
    return {Vector3(r.xMin(), r.yMin(), 0), Vector3(r.xMin(), r.yMax(), 0), Vector3(r.xMax(), r.yMax(), 0),
            Vector3(r.xMax(), r.yMin(), 0)};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    std::array<Vector3, 4> corners = GetLocalCorners();
    for (Vector3& c : corners) c = TransformPoint(c);
    return corners;
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const int i = axis == Axis::Horizontal ? 0 : 1;
    Adopt();
    // Takes off what the anchors already span: size 150 in a parent of 200 with anchors 0 and 1
    // needs a delta of -50.
    sizeDelta_[i] = size - parentSize()[i] * (anchorMax_[i] - anchorMin_[i]);
    Changed();
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    const int axis = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    const bool fromEnd = edge == Edge::Top || edge == Edge::Right;
    const float anchor = fromEnd ? 1.0f : 0.0f;
    Adopt();
    anchorMin_[axis] = anchor;
    anchorMax_[axis] = anchor;
    sizeDelta_[axis] = size;
    // The position is the pivot's, measured inward from the edge: inset 10, size 40 and pivot 0.5
    // give -30 from the top or right, 30 from the bottom or left.
    anchoredPosition_[axis] = fromEnd ? -inset - size * (1.0f - pivot_[axis]) : inset + size * pivot_[axis];
    Changed();
}

}  // namespace engine
