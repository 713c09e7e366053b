/*
 * Predicts where a body will fly by stepping its position and speed forward and casting a ray
 * along each segment between two points. The two shorter entry points fill in gravity or a
 * rigidbody's own state and pass on to the long CalculateMovement, which loops over
 * CalculateNewPos until a ray hits or the steps run out. Nothing is kept between calls, and the
 * object hit and its layer come back through the reference parameters.
 */
#include "game/vehicle/jump/RigidbodyExtension.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"

using engine::Vector3;
using MovementInfo = RigidbodyExtension::MovementInfo;

// Treats the fixed steps as one interval T. With a fixed step of 0.02 s, count 2 and drag 0.1, T
// is 0.04 s and damping is 1 - 0.004 = 0.996.
MovementInfo RigidbodyExtension::CalculateNewPos(const MovementInfo& movement, Vector3 gra, float drag, int count,
                                                 float forceToVel, float downforce) {
    const float T = engine::Time::fixedDeltaTime() * static_cast<float>(count);
    // Without the floor at zero, a large drag or interval would turn the speed around.
    const float damping = std::max(0.0f, 1 - T * drag);
    // Down force grows with the speed in km/h, as the controller applies it.
    const float D = movement.speed.magnitude() * 3.6f * downforce;
    // forceToVel is the inverse mass, so the down force becomes an acceleration before it is
    // integrated.
    const Vector3 v = (movement.speed + gra * T - Vector3::up() * (D * forceToVel * T)) * damping;
    return {movement.pos + v * T + gra * (T * T / 2), v};
}

std::vector<MovementInfo> RigidbodyExtension::CalculateMovement(Vector3 position, Vector3 velocity, Vector3 gravity,
                                                                int stepCount, int calculateCountPerStep,
                                                                Vector3 addedSpeed, Vector3 addedForce, float mass,
                                                                float drag, int maskLayer, int& layer,
                                                                float downforce, engine::GameObject*& lastHitGo) {
    const float f = 1 / mass, h = engine::Time::fixedDeltaTime();
    // The added force acts for one fixed step whatever the count: 1000 N on 200 kg for 0.02 s adds
    // 0.1 m/s. The mass must not be zero.
    const MovementInfo start{position, velocity + addedSpeed + addedForce * (f * h)};
    // No ray covers the stretch from the start to this point, and the point itself is not
    // returned.
    const MovementInfo first = CalculateNewPos(start, gravity, drag, calculateCountPerStep, f, downforce);
    lastHitGo = nullptr;
    std::vector<MovementInfo> points;
    points.reserve(static_cast<std::size_t>(std::max(0, stepCount)));
    for (int i = 0; i < stepCount; ++i) {
        const MovementInfo& prev = i == 0 ? first : points.back();
        const MovementInfo next = CalculateNewPos(prev, gravity, drag, calculateCountPerStep, f, downforce);
        const Vector3 along = next.pos - prev.pos;
        engine::RaycastHit hit;
        // The closest hit along the step, triggers included (the finish is one).
        if (engine::Physics::Raycast(prev.pos, along, hit, along.magnitude(), maskLayer)) {
            lastHitGo = hit.collider->gameObject();
            layer = lastHitGo->layer;
            // The path ends on the surface hit, but with the speed of the whole step.
            points.push_back({hit.point, next.speed});
            break;
        }
        points.push_back(next);
    }
    return points;
}

std::vector<MovementInfo> RigidbodyExtension::GetMoveForecastPoints(Vector3 pos, Vector3 velDir, int stepCount,
                                                                    int calculateCountPerStep, float mass, float drag,
                                                                    Vector3 addSpeed, Vector3 addForce, int maskLayer,
                                                                    int& hitLayer, engine::GameObject*& lastHitGo,
                                                                    float downforce) {
    return CalculateMovement(pos, velDir, engine::Physics::gravity(), stepCount, calculateCountPerStep, addSpeed,
                             addForce, mass, drag, maskLayer, hitLayer, downforce, lastHitGo);
}

std::vector<MovementInfo> RigidbodyExtension::CalculateMovement(const engine::Rigidbody& that, int stepCount,
                                                                int calculateCountPerStep, Vector3 addedSpeed,
                                                                Vector3 addedForce, int maskLayer, int& hitLayer,
                                                                engine::GameObject*& lastHitGo, float downforce) {
    const bool moving = !that.isKinematic();
    return CalculateMovement(that.position(), moving ? that.velocity() : Vector3::zero(),
                             moving && that.useGravity ? engine::Physics::gravity() : Vector3::zero(), stepCount,
                             calculateCountPerStep, addedSpeed, addedForce, that.mass, that.drag, maskLayer, hitLayer,
                             downforce, lastHitGo);
}
