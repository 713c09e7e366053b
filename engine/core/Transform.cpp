/*
 * Keeps the transform tree and turns local poses into cached world poses on demand. Setters
 * convert their input to a local pose and end in Touch, which takes a new stamp and marks the
 * subtree dirty; the next pose read runs Recompute up through the dirty parents. Change checks
 * compare stamps instead and need no matrix work. Reparenting goes through Unlink and LinkTo,
 * which keep sibling lists and watcher counts in step.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace engine {
namespace {

// One counter serves all transforms, so stamps from different ones can be compared and the largest
// in a chain marks its latest change.
std::uint64_t nextStamp = 0;
std::uint64_t watchedChanges = 0;
std::uint64_t hierarchyChanges = 0;
std::uint64_t rectPoseChanges = 0;

}  // namespace

// Parent, children and watcher count start at their defaults, and so do the dirty flags, so the
// copy builds its own matrices on first read.
Transform::Transform(const Transform& other)
    : Component(other),
      isRect_(other.isRect_),
      stamp_(++nextStamp),
      localPosition_(other.localPosition_),
      localRotation_(other.localRotation_),
      localScale_(other.localScale_) {}

Transform::~Transform() = default;

// The list that holds this transform: its parent's children, its scene's roots, or the world's
// asset roots when it has neither parent nor scene.
std::vector<Transform*>& Transform::Siblings() const {
    if (parent_) return parent_->children_;
    Scene* scene = gameObject_->scene_;
    return scene ? scene->roots_ : World::Get().assetRoots;
}

void Transform::Unlink() {
    ++hierarchyChanges;
    // The list is found through parent_, so this must come before parent_ is cleared.
    std::erase(Siblings(), this);
    // watchers_ already includes the whole subtree, so one subtraction per ancestor is enough. The
    // transform keeps its own count for LinkTo to add to the new ancestors.
    for (Transform* t = parent_; t && watchers_; t = t->parent_) t->watchers_ -= watchers_;
    parent_ = nullptr;
}

void Transform::LinkTo(Transform* parent) {
    ++hierarchyChanges;
    parent_ = parent;
    Siblings().push_back(this);
    for (Transform* t = parent_; t && watchers_; t = t->parent_) t->watchers_ += watchers_;
    if (watchers_) ++watchedChanges;
    MarkDirty();
}

void Transform::AddWatchers(int count) {
    for (Transform* t = this; t; t = t->parent_) t->watchers_ += count;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    // IsChildOf also holds for the transform itself, so parenting to itself is refused here too.
    // Either case would make a loop that the walks up the chain never leave.
    if (parent && parent->IsChildOf(this)) {
        Log::ErrorF("Cannot make '{0}' a child of its own descendant '{1}'", gameObject_->name,
                    parent->gameObject_->name);
        return;
    }
    // Read before Unlink, while the old parents still define the world pose.
    const Vector3 worldPosition = position();
    const Quaternion worldRotation = rotation();
    const Vector3 worldScale = lossyScale();

    // Must come before scene_ changes below, because a root finds its sibling list through its
    // scene.
    Unlink();
    if (parent) {
        Scene* scene = parent->gameObject_->scene_;
        std::vector<Transform*> tree;
        // The subtree is walked only when the scene differs. With a null parent scene_ stays, and
        // the transform becomes a root of the scene it was in.
        if (scene != gameObject_->scene_) tree.push_back(this);
        while (!tree.empty()) {
            Transform* t = tree.back();
            tree.pop_back();
            t->gameObject_->scene_ = scene;
            tree.insert(tree.end(), t->children_.begin(), t->children_.end());
        }
    }
    LinkTo(parent);

    if (worldPositionStays) {
        if (parent) {
            const Vector3 parentScale = parent->lossyScale();
            // A world scale of 6 under a parent scale of 2 gives a local 3. Under a parent scale
            // of 0 no local value could restore it, so the 6 is kept as it is.
            auto divide = [](float a, float b) { return b == 0.0f ? a : a / b; };
            localScale_ = {divide(worldScale.x, parentScale.x), divide(worldScale.y, parentScale.y),
                           divide(worldScale.z, parentScale.z)};
            localRotation_ = Quaternion::Inverse(parent->rotation()) * worldRotation;
            localPosition_ = parent->InverseTransformPoint(worldPosition);
        } else {
            localScale_ = worldScale;
            localRotation_ = worldRotation;
            localPosition_ = worldPosition;
        }
    }
    // Needed even when the local pose was kept: the new parents' stamps may be older than the old
    // ones', and a fresh stamp makes changeStamp() grow regardless.
    Touch();
    gameObject_->RefreshActive();
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->parent_) t = t->parent_;
    return const_cast<Transform*>(t);
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == ancestor) return true;
    }
    return false;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) {
        Log::ErrorF("Transform child out of bounds: {0} of {1} on '{2}'", index, childCount(), gameObject_->name);
        return nullptr;
    }
    return children_[static_cast<std::size_t>(index)];
}

int Transform::GetSiblingIndex() const {
    const auto& siblings = Siblings();
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    auto& siblings = Siblings();
    std::erase(siblings, this);
    // The size is taken after the removal, so with four siblings an index of 9 becomes 3, the last
    // place.
    const int clamped = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + clamped, const_cast<Transform*>(this));
    ++hierarchyChanges;
}

// An empty path returns this transform, and empty parts are skipped, so "a//b" equals "a/b". Among
// children of the same name the first is taken, with no return to the others if the rest of the
// path fails.
Transform* Transform::Find(std::string_view path) const {
    const Transform* t = this;
    while (t && !path.empty()) {
        const auto slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        if (name.empty()) continue;
        const Transform* next = nullptr;
        for (const Transform* child : t->children_) {
            if (child->gameObject_->name == name) {
                next = child;
                break;
            }
        }
        t = next;
    }
    return const_cast<Transform*>(t);
}

void Transform::SetLocalPosition(Vector3 value) {
    localPosition_ = value;
    Touch();
}

void Transform::SetLocalRotation(Quaternion value) {
    localRotation_ = Quaternion::Normalize(value);
    Touch();
}

void Transform::SetLocalScale(Vector3 value) {
    localScale_ = value;
    Touch();
}

void Transform::SetPosition(Vector3 value) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(value) : value;
    Touch();
}

void Transform::SetRotation(Quaternion value) {
    value = Quaternion::Normalize(value);
    localRotation_ = parent_ ? Quaternion::Inverse(parent_->rotation()) * value : value;
    Touch();
}

// Sets both parts with a single Touch, so the change takes one stamp.
void Transform::SetPositionAndRotation(Vector3 position, Quaternion rotation) {
    rotation = Quaternion::Normalize(rotation);
    if (parent_) {
        localRotation_ = Quaternion::Inverse(parent_->rotation()) * rotation;
        localPosition_ = parent_->InverseTransformPoint(position);
    } else {
        localRotation_ = rotation;
        localPosition_ = position;
    }
    Touch();
}

Vector3 Transform::lossyScale() const {
    // The world matrix without its rotation leaves the scale on the diagonal (exact without skew).
    const Matrix4x4 m = Matrix4x4::Rotate(Quaternion::Inverse(rotation())) * localToWorldMatrix();
    return {m.m00, m.m11, m.m22};
}

Vector3 Transform::InverseTransformDirection(Vector3 direction) const {
    return Quaternion::Inverse(rotation()) * direction;
}

void Transform::Translate(Vector3 translation, Space relativeTo) {
    // TransformDirection applies rotation without scale, so a move of 1 in own space covers one
    // world unit even on a scaled transform.
    SetPosition(position() + (relativeTo == Space::Self ? TransformDirection(translation) : translation));
}

void Transform::Rotate(Vector3 eulerAngles, Space relativeTo) {
    const Quaternion q = Quaternion::Euler(eulerAngles);
    if (relativeTo == Space::Self) {
        // Multiplying on the right turns about the transform's own axes; on the left, as below,
        // about the world's.
        SetLocalRotation(localRotation_ * q);
    } else {
        SetRotation(q * rotation());
    }
}

void Transform::Rotate(Vector3 axis, float angle, Space relativeTo) {
    if (relativeTo == Space::Self) {
        SetLocalRotation(localRotation_ * Quaternion::AngleAxis(angle, axis));
    } else {
        SetRotation(Quaternion::AngleAxis(angle, axis) * rotation());
    }
}

void Transform::RotateAround(Vector3 point, Vector3 axis, float angle) {
    const Quaternion q = Quaternion::AngleAxis(angle, axis);
    // Turns the offset from the point, then the transform itself: at (1,0,0), half a turn about
    // the y axis through the origin leads to (-1,0,0).
    SetPositionAndRotation(point + q * (position() - point), q * rotation());
}

void Transform::LookAt(Vector3 worldPosition, Vector3 worldUp) {
    const Vector3 direction = worldPosition - position();
    // Closer than about 0.000001 units there is no usable direction, so the rotation stays.
    if (direction.sqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(direction, worldUp));
}

const Matrix4x4& Transform::worldToLocalMatrix() const {
    Recompute();
    // The inverse is made only when asked for, so transforms that are just read forwards never pay
    // for it.
    if (inverseDirty_) {
        worldInverse_ = world_.inverse();
        inverseDirty_ = false;
    }
    return worldInverse_;
}

// Up the dirty part of the chain; the first clean transform above knows the rest of it.
std::uint64_t Transform::DirtyChangeStamp() const {
    std::uint64_t stamp = 0;
    const Transform* t = this;
    // With an own stamp of 7, a dirty parent at 12 and a clean grandparent whose chainStamp_ is 9,
    // the result is 12. Nothing is recomputed, so checking for changes leaves the chain dirty.
    for (; t && t->dirty_; t = t->parent_) stamp = std::max(stamp, t->stamp_);
    return t ? std::max(stamp, t->chainStamp_) : stamp;
}

std::uint64_t Transform::lastChangeStamp() { return nextStamp; }

std::uint64_t Transform::watchedChangeStamp() { return watchedChanges; }

std::uint64_t Transform::hierarchyStamp() { return hierarchyChanges; }

std::uint64_t Transform::rectPoseStamp() { return rectPoseChanges; }

void Transform::SetHasChanged(bool value) {
    forcedChanged_ = value;
    // Remembers the chain's current stamp, so a later change to this transform or a parent reads
    // as changed again. Passing true forces the flag whatever the stamps say.
    if (!value) changedClearedAt_ = changeStamp();
}

void Transform::Touch() {
    // Descendants are not restamped; they find this stamp through their chain of parents.
    stamp_ = ++nextStamp;
    localDirty_ = true;
    if (watchers_) ++watchedChanges;
    if (isRect_ && parent_ && parent_->isRect_) ++rectPoseChanges;
    MarkDirty();
}

// A dirty transform's descendants are all dirty (a clean one's parents are all clean), so marking stops at
// the first transform that is dirty already.
void Transform::MarkDirty() const {
    if (dirty_) return;
    // localDirty_ is left alone, since a parent's move does not alter the local matrix.
    dirty_ = inverseDirty_ = true;
    for (const Transform* child : children_) child->MarkDirty();
}

void Transform::Recompute() const {
    if (!dirty_) return;
    if (localDirty_) {
        local_ = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
        localDirty_ = false;
    }
    if (parent_) {
        // The parent goes first, as its world values feed the lines below. This also ensures that
        // a transform never becomes clean under a dirty parent, which MarkDirty relies on.
        parent_->Recompute();
        world_ = parent_->world_ * local_;
        worldRotation_ = parent_->worldRotation_ * localRotation_;
        chainStamp_ = std::max(stamp_, parent_->chainStamp_);
    } else {
        world_ = local_;
        worldRotation_ = localRotation_;
        chainStamp_ = stamp_;
    }
    dirty_ = false;
}

}  // namespace engine
