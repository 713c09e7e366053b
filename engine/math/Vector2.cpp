/*
 * Most of these planar functions lift their arguments to Vector3, run the spatial version and drop
 * z again, so cut-offs and edge cases are decided in one place. SignedAngle takes its size from
 * Angle and works out the sign itself.
 */
#include "engine/math/Vector2.h"

#include <stdexcept>

#include "engine/math/Vector3.h"

// The planar operations are the spatial ones with z = 0, which adds nothing to any sum.
namespace engine {

float& Vector2::operator[](int index) {
    switch (index) {
        case 0: return x;
        case 1: return y;
        default: throw std::out_of_range("Invalid Vector2 index");
    }
}

float Vector2::operator[](int index) const {
    // Shares the range check above; the element is returned by value, so nothing is written
    // through the cast.
    return const_cast<Vector2&>(*this)[index];
}

Vector2 Vector2::Normalize(Vector2 v) {
    return Vector2(Vector3::Normalize(Vector3(v)));
}

Vector2 Vector2::MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta) {
    return Vector2(Vector3::MoveTowards(Vector3(current), Vector3(target), maxDistanceDelta));
}

Vector2 Vector2::ClampMagnitude(Vector2 v, float maxLength) {
    return Vector2(Vector3::ClampMagnitude(Vector3(v), maxLength));
}

float Vector2::Angle(Vector2 from, Vector2 to) {
    return Vector3::Angle(Vector3(from), Vector3(to));
}

float Vector2::SignedAngle(Vector2 from, Vector2 to) {
    // The sign comes from the z part of the cross product: from (1, 0) to (0, 1) it is 1 * 1 - 0 *
    // 0 = 1, so the angle is positive.
    return Angle(from, to) * Mathf::Sign(from.x * to.y - from.y * to.x);
}

Vector2 Vector2::Reflect(Vector2 inDirection, Vector2 normal) {
    return Vector2(Vector3::Reflect(Vector3(inDirection), Vector3(normal)));
}

Vector2 Vector2::SmoothDamp(Vector2 current, Vector2 target, Vector2& currentVelocity, float smoothTime,
                            float maxSpeed, float deltaTime) {
    // The velocity is both input and output, so it goes through a spatial copy that is written
    // back below.
    Vector3 velocity(currentVelocity);
    const Vector3 output =
        Vector3::SmoothDamp(Vector3(current), Vector3(target), velocity, smoothTime, maxSpeed, deltaTime);
    currentVelocity = Vector2(velocity);
    return Vector2(output);
}

}  // namespace engine
