#include "engine/physics/WheelCollider.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/ContentRules.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/assets/Fields.h"

namespace engine {
namespace {

constexpr float BumpStopRecovery = 0.2f;  // share of a wheel's overshoot past its travel taken back per step
constexpr float StopGroundFacing = 0.7f;  // cosine of the steepest ground a stop meets along its normal (45°)

// Impulse of magnitude at most `limit` toward `wanted`.
float ClampImpulse(float wanted, float limit) { return Mathf::Clamp(wanted, -limit, limit); }

}  // namespace

WheelCollider::~WheelCollider() {
    if (state_->inWorld) PhysicsWorld::Get().Remove(*this);
}

void WheelCollider::OnEnable() { PhysicsWorld::Get().Add(*this); }

void WheelCollider::OnDisable() {
    PhysicsWorld::Get().Remove(*this);
    state_->grounded = false;
}

float WheelCollider::rpm() const { return state_->angularVelocity * 60.0f / (2.0f * Mathf::PI); }

float WheelCollider::sprungMass() const {
    const Rigidbody* body = state_->body;
    return body && !body->state_->wheels.empty() ? body->mass / static_cast<float>(body->state_->wheels.size())
                                                 : 0.0f;
}

bool WheelCollider::GetGroundHit(WheelHit& hit) const {
    if (!state_->grounded) return false;
    hit = state_->hit;
    return true;
}

Vector3 WheelCollider::Origin() const { return transform()->TransformPoint(center); }

float WheelCollider::RayLength() const { return Mathf::Max(suspensionDistance, 0.0f) + Mathf::Max(radius, 1e-3f); }

Vector3 WheelCollider::WorldCenter() const {
    const float travel = suspensionDistance - Mathf::Min(state_->compression, suspensionDistance);
    return Origin() - transform()->up() * travel;
}

void WheelCollider::GetWorldPose(Vector3& position, Quaternion& rotation) const {
    position = WorldCenter();
    rotation = transform()->rotation() * Quaternion::AngleAxis(steerAngle, Vector3::up()) *
               Quaternion::AngleAxis(state_->spinAngle, Vector3::right());
}

void WheelCollider::Place(const Carrier& carrier) {
    State& s = *state_;
    const Transform& t = *transform();
    if (carrier.root && t.parent() == carrier.root) {
        const Transform& b = *carrier.root;
        s.rotation = b.localRotation() * t.localRotation();
        s.origin = b.localPosition() +
                   b.localRotation() * Vector3::Scale(b.localScale(), t.localPosition() +
                                                                       t.localRotation() * Vector3::Scale(t.localScale(), center));
    } else {
        s.rotation = t.rotation();
        s.origin = Origin();
    }
    s.up = s.rotation * Vector3::up();
}

void WheelCollider::Simulate(Rigidbody& body, const Carrier& carrier, float dt, Vector3 gravity) {
    State& s = *state_;
    s.lastMotorTorque = motorTorque;
    s.lastBrakeTorque = brakeTorque;
    const Quaternion rotation = s.rotation;
    const Vector3 origin = s.origin;
    const Vector3 up = s.up;
    const float r = Mathf::Max(radius, 1e-3f);
    const float length = RayLength();
    const float inertia = Mathf::Max(0.5f * mass * r * r, 1e-3f);
    const float brakeLimit = dt * Mathf::Max(brakeTorque, 0.0f);  // angular impulse the brake can give

    // Motor and bearing damping turn the wheel first; the brake and the road then act against it.
    float spin = s.angularVelocity + dt * (motorTorque - wheelDampingRate * s.angularVelocity) / inertia;

    RaycastHit ground;
    s.grounded = PhysicsWorld::Get().WheelRay(origin, -up, length, &body, gameObject()->layer, &ground);
    if (!s.grounded) {
        s.compression = 0.0f;
        s.angularVelocity = Mathf::MoveTowards(spin, 0.0f, brakeLimit / inertia);
        s.spinAngle = Mathf::Repeat(s.spinAngle + s.angularVelocity * dt * Mathf::Rad2Deg, 360.0f);
        return;
    }
    s.compression = length - ground.distance;

    Rigidbody* groundBody = ground.rigidbody();
    const Vector3 groundVelocity = groundBody ? groundBody->GetPointVelocity(ground.point) : Vector3::zero();
    const Vector3 arm = ground.point - carrier.centerOfMass;
    const Vector3 slipVelocity = carrier.velocity + Vector3::Cross(carrier.angularVelocity, arm) - groundVelocity;
    const float share = Mathf::Max(sprungMass(), 1e-3f);

    // Suspension: at targetPosition the spring holds the wheel's share of the weight; it only pushes.
    const float rest = Mathf::Max(suspensionDistance, 0.0f) * suspensionSpring.targetPosition;
    const float preload = share * Mathf::Max(0.0f, -Vector3::Dot(gravity, up));
    const float compressing = -Vector3::Dot(slipVelocity, up);
    float load = Mathf::Max(0.0f, preload + suspensionSpring.spring * (s.compression - rest) +
                                      suspensionSpring.damper * compressing);
    // At the end of its travel the suspension sits on a stop that holds like a contact: the wheel's share of
    // the body goes no further in, however hard the step presses it and however fast the road rises under the
    // rolling wheel, and what went past comes back out over a few steps. Held only against the body's speed
    // once past it, an opponent pressed down with some 18 times its weight into a half pipe's mouth, whose
    // floor rises under its outer wheels, sank until those wheels' rays started under the road and its body
    // struck it. The body's motion at its centre counts, not its spin: each stop taking the spin at its own
    // wheel alone, front and rear overcorrected each other. Ground steeper than 45° to the wheel (a kerb's
    // face) is met along the wheel: a slide into it would lift the body over it.
    const float over = s.compression - Mathf::Max(suspensionDistance, 0.0f);
    const Vector3 next = carrier.velocity - groundVelocity + carrier.pushed;
    const float facing = Vector3::Dot(up, ground.normal);
    const float into =
        facing >= StopGroundFacing ? -Vector3::Dot(next, ground.normal) / facing : -Vector3::Dot(next, up);
    const float allowed = -(over > 0.0f ? BumpStopRecovery : 1.0f) * over / dt;  // toward the stop, this step
    load = Mathf::Max(load, share * (into - allowed) / dt);

    const Vector3 steered =
        steerAngle == 0.0f ? Vector3::forward() : Quaternion::AngleAxis(steerAngle, Vector3::up()) * Vector3::forward();
    const Vector3 heading = rotation * steered;
    Vector3 forward = Vector3::ProjectOnPlane(heading, ground.normal).normalized();
    if (forward == Vector3::zero()) forward = Vector3::ProjectOnPlane(rotation * Vector3::forward(), ground.normal).normalized();
    const Vector3 sideways = Vector3::Cross(ground.normal, forward);
    const float along = Vector3::Dot(slipVelocity, forward);
    const float across = Vector3::Dot(slipVelocity, sideways);

    // Forward: solve for the impulse that leaves no slip between tyre and road, within the friction the
    // curve gives at the current slip. A brake strong enough to hold the wheel locks it.
    float forwardImpulse;
    float slip;
    const float lockImpulse = ClampImpulse(-along * share, forwardFriction.Evaluate(along) * load * dt);
    const float holding = lockImpulse * r - spin * inertia;  // what the brake must give to keep the wheel still
    if (std::fabs(holding) <= brakeLimit) {
        forwardImpulse = lockImpulse;
        slip = -along;
        spin = 0.0f;
    } else {
        spin = Mathf::MoveTowards(spin, 0.0f, brakeLimit / inertia);
        slip = spin * r - along;
        const float free = slip / (r * r / inertia + 1.0f / share);
        forwardImpulse = ClampImpulse(free, forwardFriction.Evaluate(slip) * load * dt);
        spin -= forwardImpulse * r / inertia;
    }
    // Sideways: cancel the sliding within the friction the curve gives.
    const float sideImpulse = ClampImpulse(-across * share, sidewaysFriction.Evaluate(across) * load * dt);

    s.angularVelocity = spin;
    s.spinAngle = Mathf::Repeat(s.spinAngle + spin * dt * Mathf::Rad2Deg, 360.0f);
    s.hit.point = ground.point;
    s.hit.normal = ground.normal;
    s.hit.forwardDir = forward;
    s.hit.sidewaysDir = sideways;
    s.hit.force = load;
    s.hit.forwardSlip = slip;
    s.hit.sidewaysSlip = across;
    s.hit.collider = ground.collider;

    if (body.isKinematic()) return;
    const Vector3 force = up * load + forward * (forwardImpulse / dt) + sideways * (sideImpulse / dt);
    const float restTravel = Mathf::Max(suspensionDistance, 0.0f) * (1.0f - suspensionSpring.targetPosition);
    const Vector3 at = origin - up * (restTravel + r - forceAppPointDistance);
    body.QueueQuietly(force, at, carrier.centerOfMass);
    if (groundBody && groundBody != &body) {
        // The force is worked out as if the ground could not move, near enough for a body as heavy as the
        // wheel's share of the car. A lighter one takes it back only until it would move away as fast as the
        // wheel comes on, counting what this step gives it already, and by its own weight besides (so that it
        // is still pressed at rest): in full, a window's 5 kg shard under a 4 t opponent flew off at hundreds
        // of metres a second.
        Vector3 push = -force;
        if (groundBody->mass < share) {
            const Vector3 comingOn = carrier.velocity + carrier.pushed - groundBody->velocity() -
                                     PhysicsWorld::QueuedLinearChange(*groundBody, dt);
            const float closing =
                Mathf::Max(0.0f, Vector3::Dot(comingOn, push.normalized()) + gravity.magnitude() * dt);
            push = Vector3::ClampMagnitude(push, groundBody->mass * closing / dt);
        }
        groundBody->QueueQuietly(push, ground.point);
    }
}

std::optional<Component::ContentProblem> WheelCollider::CheckContent() const {
    const JointSpring& spring = suspensionSpring;
    return FirstBroken({
        {"radius", radius > 0.0f, "a wheel's radius must be above 0"},
        {"suspensionDistance", suspensionDistance >= 0.0f, "must not be negative"},
        {"mass", mass > 0.0f, "a wheel's mass must be above 0"},
        {"suspensionSpring.spring", spring.spring >= 0.0f, "must not be negative"},
        {"suspensionSpring.damper", spring.damper >= 0.0f, "must not be negative"},
        {"suspensionSpring.targetPosition", spring.targetPosition >= 0.0f && spring.targetPosition <= 1.0f,
         "must be between 0 and 1"},
        {"", GetComponentInParent<Rigidbody>(true) != nullptr,
         "a WheelCollider needs a Rigidbody on its object or above it"},
    });
}

}  // namespace engine
