#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

enum class Space { World, Self };

// Position, rotation and scale of a GameObject, and its place in the tree. The world matrix is cached and
// recomputed only after a change to this transform or one of its parents.
class Transform : public Component {
public:
    Transform() = default;
    Transform(const Transform& other);  // copies the local pose only (Instantiate builds the tree)
    ~Transform() override;

    Transform* parent() const { return parent_; }
    // With worldPositionStays the world pose is kept; otherwise the local pose is.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* root() const;
    bool IsChildOf(const Transform* ancestor) const;  // true for itself too

    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
    // Child by a path of names ("a/b/c"), inactive children included; null when a name is missing.
    Transform* Find(std::string_view path) const;

    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 value);
    Quaternion localRotation() const { return localRotation_; }
    void SetLocalRotation(Quaternion value);
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 value);
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void SetLocalEulerAngles(Vector3 value) { SetLocalRotation(Quaternion::Euler(value)); }

    Vector3 position() const { return localToWorldMatrix().GetPosition(); }
    void SetPosition(Vector3 value);
    Quaternion rotation() const {
        if (dirty_) Recompute();
        return worldRotation_;
    }
    void SetRotation(Quaternion value);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(Vector3 value) { SetRotation(Quaternion::Euler(value)); }
    void SetPositionAndRotation(Vector3 position, Quaternion rotation);
    Vector3 lossyScale() const;

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }
    void SetForward(Vector3 value) { SetRotation(Quaternion::LookRotation(value)); }
    void SetRight(Vector3 value) { SetRotation(Quaternion::FromToRotation(Vector3::right(), value)); }
    void SetUp(Vector3 value) { SetRotation(Quaternion::FromToRotation(Vector3::up(), value)); }

    Vector3 TransformPoint(Vector3 point) const { return localToWorldMatrix().MultiplyPoint3x4(point); }
    Vector3 InverseTransformPoint(Vector3 point) const { return worldToLocalMatrix().MultiplyPoint3x4(point); }
    Vector3 TransformDirection(Vector3 direction) const { return rotation() * direction; }
    Vector3 InverseTransformDirection(Vector3 direction) const;
    Vector3 TransformVector(Vector3 vector) const { return localToWorldMatrix().MultiplyVector(vector); }
    Vector3 InverseTransformVector(Vector3 vector) const { return worldToLocalMatrix().MultiplyVector(vector); }

    void Translate(Vector3 translation, Space relativeTo = Space::Self);
    void Rotate(Vector3 eulerAngles, Space relativeTo = Space::Self);
    void Rotate(Vector3 axis, float angle, Space relativeTo = Space::Self);
    void RotateAround(Vector3 point, Vector3 axis, float angle);
    void LookAt(const Transform& target, Vector3 worldUp = Vector3::up()) { LookAt(target.position(), worldUp); }
    void LookAt(Vector3 worldPosition, Vector3 worldUp = Vector3::up());

    // In line: most reads find the cached pose clean.
    const Matrix4x4& localToWorldMatrix() const {
        if (dirty_) Recompute();
        return world_;
    }
    const Matrix4x4& worldToLocalMatrix() const;

    // Grows whenever the world pose may have changed (own change, a parent's change, reparenting), so
    // readers can compare it with what they saw last.
    std::uint64_t changeStamp() const { return dirty_ ? DirtyChangeStamp() : chainStamp_; }
    // The newest stamp handed out to any transform: while it stays the same, no changeStamp() anywhere has
    // changed, so a reader holding many transforms can skip comparing them one by one.
    static std::uint64_t lastChangeStamp();
    // A reader that follows a few transforms among many (the physics world, its colliders' and bodies')
    // marks them; calls are counted, so each Watch needs its Unwatch.
    void Watch() { AddWatchers(1); }
    void Unwatch() { AddWatchers(-1); }
    // Grows whenever the world pose of a watched transform may have changed (a change to it or to one of its
    // parents, reparenting): while it stays the same, so does every watched transform's changeStamp().
    static std::uint64_t watchedChangeStamp();
    // Grows whenever a transform gains or loses a parent or moves among its siblings: while it stays the same,
    // so do every chain of parents and every order of children.
    static std::uint64_t hierarchyStamp();
    // Grows whenever the local pose of a rect transform inside another's rect changes: the UI's placing pass
    // has nothing to take over while the world's other transforms, and canvases carried with them, move.
    static std::uint64_t rectPoseStamp();
    // Set by any such change; cleared by whoever consumes it.
    bool hasChanged() const { return forcedChanged_ || changeStamp() > changedClearedAt_; }
    void SetHasChanged(bool value);

protected:
    // Set by RectTransform: its local changes count in rectPoseStamp.
    bool isRect_ = false;

private:
    friend class GameObject;
    friend class Object;
    friend class World;

    void Touch();  // a local change: restamp and invalidate this subtree's cached matrices
    // Adds to the count of this transform and of every one above it.
    void AddWatchers(int count);
    void MarkDirty() const;
    void Recompute() const;
    std::uint64_t DirtyChangeStamp() const;
    void Unlink();  // out of its parent's children or its scene's roots
    void LinkTo(Transform* parent);  // as the last child, or as the last root of its scene when null
    std::vector<Transform*>& Siblings() const;

    // What a change check and a pose read touch comes first, so that most reads stay within a cache line
    // or two.
    Transform* parent_ = nullptr;
    mutable bool dirty_ = true;
    mutable bool inverseDirty_ = true;
    mutable bool localDirty_ = true;  // the local pose changed since local_ was made
    bool forcedChanged_ = false;
    int watchers_ = 0;  // Watch calls on this transform and those below it, less their Unwatch calls
    std::uint64_t stamp_ = 0;
    // The newest stamp along the chain of parents, as of the last recompute: while this transform is clean
    // no transform in the chain has changed since.
    mutable std::uint64_t chainStamp_ = 0;
    mutable Quaternion worldRotation_;
    mutable Matrix4x4 world_;
    Vector3 localPosition_ = Vector3::zero();
    Quaternion localRotation_ = Quaternion::identity();
    Vector3 localScale_ = Vector3::one();
    std::vector<Transform*> children_;
    mutable Matrix4x4 worldInverse_;
    // A moving parent dirties the whole subtree, whose local poses mostly stay as they are.
    mutable Matrix4x4 local_;
    std::uint64_t changedClearedAt_ = 0;
};

}  // namespace engine
