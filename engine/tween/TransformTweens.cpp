/*
 * Builds ready-made tweens for a transform's position, rotation and scale. Small tables of member
 * pointers name the property to animate; helpers turn an entry into a getter and a setter, and the
 * public functions hand both to a Tweens factory with the end value and duration. Each tween then
 * gets SetTarget, which ties it to the transform.
 */
#include "engine/tween/TransformTweens.h"

#include <memory>
#include <utility>

#include "engine/tween/Tweens.h"

namespace engine {
namespace {

// A vector property of a transform.
struct Property {
    // Both pointers must name the same quantity in the same space, or a tween would start from one
    // value and write to another.
    Vector3 (Transform::*get)() const;
    void (Transform::*set)(Vector3);
};

constexpr Property Position{&Transform::position, &Transform::SetPosition};
constexpr Property LocalPosition{&Transform::localPosition, &Transform::SetLocalPosition};
constexpr Property LocalScale{&Transform::localScale, &Transform::SetLocalScale};
constexpr Property LocalEuler{&Transform::localEulerAngles, &Transform::SetLocalEulerAngles};

// The transform is held by pointer: the tween targets it, so it never runs once the transform is gone.
TweenGetter<Vector3> Getter(Transform& t, Property p) {
    // Reads the property on each call, not at creation, so the tween gets the value current when
    // it asks. The entry is copied, as p ends with this call.
    return [t = &t, p] { return (t->*p.get)(); };
}
TweenSetter<Vector3> Setter(Transform& t, Property p) {
    return [t = &t, p](Vector3 v) { (t->*p.set)(v); };
}

Tweener Vector(Transform& t, Property p, Vector3 end, float duration) {
    return Tweens::To(Getter(t, p), Setter(t, p), end, duration).SetTarget(t);
}

Tweener Axis(Transform& t, Property p, int axis, float end, float duration) {
    return Tweens::To([t = &t, p, axis] { return (t->*p.get)()[axis]; },
                      [t = &t, p, axis](float v) {
                          // Fetches the whole vector afresh and changes one component, so tweens
                          // on different axes can run together: with DOMoveX and DOMoveY on one
                          // transform, each keeps what the other last wrote.
                          Vector3 value = (t->*p.get)();
                          value[axis] = v;
                          (t->*p.set)(value);
                      },
                      end, duration)
        .SetTarget(t);
}

// Adds each update's change of a tween from zero to byValue.
Tweener Blendable(Transform& t, Property p, Vector3 byValue, float duration) {
    // Shared because getter and setter are separate lambdas that must see the same running total.
    auto applied = std::make_shared<Vector3>();
    // The tween reads its own total instead of the property, so it runs from zero wherever the
    // transform is. With a total of 2 on x and a new value of 3, the setter adds 1; going from 3
    // back to 0 takes off 3 and leaves other movement in place. The total is updated after the
    // add, as the difference needs the old one.
    return Tweens::To([applied] { return *applied; },
                      [t = &t, p, applied](Vector3 v) {
                          (t->*p.set)((t->*p.get)() + (v - *applied));
                          *applied = v;
                      },
                      byValue, duration)
        .SetTarget(t);
}

// A rotation property of a transform.
struct Turn {
    // Kept apart from Property, since the type of the entry picks the overload of Getter and
    // Setter.
    Quaternion (Transform::*get)() const;
    void (Transform::*set)(Quaternion);
};

constexpr Turn WorldRotation{&Transform::rotation, &Transform::SetRotation};
constexpr Turn LocalRotation{&Transform::localRotation, &Transform::SetLocalRotation};

TweenGetter<Quaternion> Getter(Transform& t, Turn p) {
    return [t = &t, p] { return (t->*p.get)(); };
}
TweenSetter<Quaternion> Setter(Transform& t, Turn p) {
    return [t = &t, p](Quaternion q) { (t->*p.set)(q); };
}

}  // namespace

Tweener DOMove(Transform& t, Vector3 end, float d) { return Vector(t, Position, end, d); }
Tweener DOMoveX(Transform& t, float end, float d) { return Axis(t, Position, 0, end, d); }
Tweener DOMoveY(Transform& t, float end, float d) { return Axis(t, Position, 1, end, d); }
Tweener DOMoveZ(Transform& t, float end, float d) { return Axis(t, Position, 2, end, d); }
Tweener DOLocalMove(Transform& t, Vector3 end, float d) { return Vector(t, LocalPosition, end, d); }
Tweener DOLocalMoveX(Transform& t, float end, float d) { return Axis(t, LocalPosition, 0, end, d); }
Tweener DOLocalMoveY(Transform& t, float end, float d) { return Axis(t, LocalPosition, 1, end, d); }
Tweener DOLocalMoveZ(Transform& t, float end, float d) { return Axis(t, LocalPosition, 2, end, d); }
Tweener DOBlendableMoveBy(Transform& t, Vector3 by, float d) { return Blendable(t, Position, by, d); }
Tweener DOBlendableLocalMoveBy(Transform& t, Vector3 by, float d) { return Blendable(t, LocalPosition, by, d); }

// The end value arrives as Euler angles while getter and setter deal in quaternions, so this goes
// through ToRotation, which also takes the mode; the quaternion versions below use plain To.
Tweener DORotate(Transform& t, Vector3 end, float d, RotateMode mode) {
    return Tweens::ToRotation(Getter(t, WorldRotation), Setter(t, WorldRotation), end, d, mode).SetTarget(t);
}
Tweener DOLocalRotate(Transform& t, Vector3 end, float d, RotateMode mode) {
    return Tweens::ToRotation(Getter(t, LocalRotation), Setter(t, LocalRotation), end, d, mode).SetTarget(t);
}
Tweener DORotateQuaternion(Transform& t, Quaternion end, float d) {
    return Tweens::To(Getter(t, WorldRotation), Setter(t, WorldRotation), end, d).SetTarget(t);
}
Tweener DOLocalRotateQuaternion(Transform& t, Quaternion end, float d) {
    return Tweens::To(Getter(t, LocalRotation), Setter(t, LocalRotation), end, d).SetTarget(t);
}

Tweener DOScale(Transform& t, Vector3 end, float d) { return Vector(t, LocalScale, end, d); }
// Passes the number for all three axes, so 2 becomes (2, 2, 2): an end value for the scale, not a
// factor applied to the present one.
Tweener DOScale(Transform& t, float end, float d) { return Vector(t, LocalScale, {end, end, end}, d); }
Tweener DOScaleX(Transform& t, float end, float d) { return Axis(t, LocalScale, 0, end, d); }
Tweener DOScaleY(Transform& t, float end, float d) { return Axis(t, LocalScale, 1, end, d); }
Tweener DOScaleZ(Transform& t, float end, float d) { return Axis(t, LocalScale, 2, end, d); }

Tweener DOPath(Transform& t, std::vector<Vector3> waypoints, float d, PathType type, int resolution) {
    return Tweens::ToPath(Getter(t, Position), Setter(t, Position), std::move(waypoints), d, type, resolution)
        .SetTarget(t);
}
Tweener DOLocalPath(Transform& t, std::vector<Vector3> waypoints, float d, PathType type, int resolution) {
    return Tweens::ToPath(Getter(t, LocalPosition), Setter(t, LocalPosition), std::move(waypoints), d, type,
                          resolution)
        .SetTarget(t);
}

Tweener DOShakePosition(Transform& t, float d, Vector3 strength, int vibrato, float randomness, bool fadeOut) {
    // Works on the local position, so a child is shaken in its parent's space while the parent
    // stays free to move.
    return Tweens::Shake(Getter(t, LocalPosition), Setter(t, LocalPosition), d, strength, vibrato, randomness, fadeOut)
        .SetTarget(t);
}
Tweener DOShakePosition(Transform& t, float d, float strength, int vibrato, float randomness, bool fadeOut) {
    return DOShakePosition(t, d, Vector3(strength, strength, strength), vibrato, randomness, fadeOut);
}
Tweener DOShakeRotation(Transform& t, float d, Vector3 strength, int vibrato, float randomness, bool fadeOut) {
    return Tweens::Shake(Getter(t, LocalEuler), Setter(t, LocalEuler), d, strength, vibrato, randomness, fadeOut)
        .SetTarget(t);
}
Tweener DOShakeRotation(Transform& t, float d, float strength, int vibrato, float randomness, bool fadeOut) {
    return DOShakeRotation(t, d, Vector3(strength, strength, strength), vibrato, randomness, fadeOut);
}
Tweener DOPunchPosition(Transform& t, Vector3 punch, float d, int vibrato, float elasticity) {
    return Tweens::Punch(Getter(t, LocalPosition), Setter(t, LocalPosition), punch, d, vibrato, elasticity).SetTarget(t);
}
Tweener DOPunchScale(Transform& t, Vector3 punch, float d, int vibrato, float elasticity) {
    return Tweens::Punch(Getter(t, LocalScale), Setter(t, LocalScale), punch, d, vibrato, elasticity).SetTarget(t);
}
Tweener DOPunchRotation(Transform& t, Vector3 punch, float d, int vibrato, float elasticity) {
    return Tweens::Punch(Getter(t, LocalEuler), Setter(t, LocalEuler), punch, d, vibrato, elasticity).SetTarget(t);
}

// The transform is the lookup key, so tweens made elsewhere that target it stop as well.
int DOKill(Transform& t, bool complete) { return Tweens::Kill(t, complete); }

}  // namespace engine
