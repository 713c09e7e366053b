/*
 * Drives a race vehicle's rigid body once per physics tick. Set-up gives the body its centre of
 * mass, wraps the wheels in pivots, fills the gear tables and subscribes OnFixedUpdate to the
 * fixed-update event. The step derives speed and sets wheel torques, then splits: the player
 * steers, shifts and accelerates from the state of BikeControlManager, an opponent from its
 * driver. Later stages read the speed, ground contact, road tangent and gear that earlier ones
 * left in the fields, so their order matters.
 */
#include "game/vehicle/BikeControl.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/anim/particles/ParticleSystemRenderer.h"
#include "engine/anim/trails/PointTrail.h"
#include "engine/anim/trails/TrailRenderer.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Time.h"
#include "engine/math/Bounds.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "game/frame/managers/MonoAssist.h"
#include "game/frame/sound/MyKvcSoundEffectAudioSourceAutoFollowVolume.h"
#include "game/frame/sound/SoundManager.h"
#include "game/race/route/LevelProgressNode.h"
#include "game/vehicle/BikeControlManager.h"
#include "game/vehicle/CarForSelect.h"
#include "game/vehicle/VehicleDriver.h"

using engine::Mathf;
using engine::Vector3;

namespace {

constexpr std::array<float, 6> GearRatios{4.35f, 2.5f, 1.66f, 1.23f, 1.0f, 0.85f};
constexpr float MotorScale = 2666;

// Writes a wheel torque only when it changes beyond float noise, so an unchanged wheel is left alone.
void SetTorque(float& field, float wanted) {
    // The tolerance scales with the larger value: near 20000 a difference under 0.02 is ignored.
    // The Epsilon term keeps it above zero when both torques are 0.
    const float tolerance = std::max(1e-6f * std::max(std::fabs(field), std::fabs(wanted)), 8 * Mathf::Epsilon);
    if (std::fabs(field - wanted) > tolerance) field = wanted;
}

}  // namespace

engine::Rigidbody* BikeControl::myRigidbody() {
    if (!rigidbody_) rigidbody_ = gameObject()->GetComponent<engine::Rigidbody>();
    return rigidbody_.get();
}

const CarForSelect* BikeControl::carRoot() {
    if (!carRoot_) carRoot_ = gameObject()->GetComponent<CarForSelect>();
    return carRoot_.get();
}

bool BikeControl::WheelTouches(int i) const {
    return wheelColliders[i] && wheelColliders[i]->isGrounded();
}

int BikeControl::GroundedNum() const {
    // Without the front right collider the count is 0 even if other wheels touch; other empty
    // slots just count as not touching.
    if (!wheelColliders[0]) return 0;
    int n = 0;
    for (int i = 0; i < WheelCount; ++i) n += WheelTouches(i);
    return n;
}

float BikeControl::Throttle() const {
    if (isAICar) return myAiCar ? myAiCar->ThrottleInput() : 0.0f;
    return BikeControlManager::I()->ThrottleValue();
}

bool BikeControl::IsThrottle() const { return Throttle() >= 0.01f; }

float BikeControl::CalculateTravel(const engine::WheelCollider& wheel) {
    engine::WheelHit hit;
    if (!wheel.GetGroundHit(hit)) return 1.0f;
    // The hit point lies below the wheel centre, so minus its local y is the distance down to the
    // ground. With 0.5 to the ground, radius 0.35 and suspension distance 0.3 the result is (0.5 -
    // 0.35) / 0.3 = 0.5.
    return (-wheel.transform()->InverseTransformPoint(hit.point).y - wheel.radius) / wheel.suspensionDistance;
}

engine::Vector3 BikeControl::GetBoundsCenter(engine::GameObject& obj) {
    bool any = false;
    engine::Bounds bounds;
    for (engine::Renderer* renderer : obj.GetComponentsInChildren<engine::Renderer>(true)) {
        if (dynamic_cast<engine::TrailRenderer*>(renderer) || dynamic_cast<engine::PointTrail*>(renderer) ||
            dynamic_cast<engine::ParticleSystemRenderer*>(renderer)) {
            continue;
        }
        if (any) {
            bounds.Encapsulate(renderer->bounds());
        } else {
            bounds = renderer->bounds();
            any = true;
        }
    }
    return any ? bounds.center : Vector3::zero();
}

// --- Set-up -------------------------------------------------------------------------------------------------

void BikeControl::Init() {
    InitData();
    BikeControlManager::I()->isControl = true;
}

void BikeControl::InitData() {
    if (engine::Rigidbody* body = myRigidbody()) {
        body->SetIsKinematic(false);
        if (COM) body->SetCenterOfMass(transform()->InverseTransformPoint(COM->position()));
    }
    // Registration runs more than once a level; the wheels are wrapped in their pivots once.
    if (!pivotsMade_) {
        for (auto& wheel : wheelTransfroms) {
            if (!wheel) continue;
            engine::GameObject* pivot = engine::GameObject::Create("Pivot_" + wheel->gameObject()->name);
            engine::Transform* p = pivot->transform();
            // The pivot sits at the visual centre of the wheel, so turning it spins the wheel in
            // place even when the model's own origin is elsewhere.
            p->SetPositionAndRotation(GetBoundsCenter(*wheel->gameObject()), transform()->rotation());
            p->SetParent(wheel->parent(), true);
            wheel->SetParent(p, true);
            // From here the array holds the pivot, not the wheel; a second pass would wrap the
            // pivot again, hence pivotsMade_.
            wheel = p;
        }
        pivotsMade_ = true;
    }
    layerRoad = engine::LayerMask::NameToLayer("road");
    layerHitBetweenCar = engine::LayerMask::NameToLayer("HitBetweenCar");
}

void BikeControl::InitGears(const std::vector<float>& gearMaxSpeed, const std::vector<float>& gearAcceleration) {
    const auto count = static_cast<std::size_t>(totalGearCount);
    // Both rows are checked before anything is written, so a short row throws and leaves the old
    // gears in place.
    if (gearMaxSpeed.size() < count || gearAcceleration.size() < count) {
        throw std::out_of_range("BikeControl: an upgrade row needs " + std::to_string(count) +
                                " gear speeds and accelerations");
    }
    gears.assign(count, Gear{});
    for (std::size_t j = 0; j < count; ++j) {
        gears[j].SetGear(GearRatios[j], gearMaxSpeed[j]);
        // The forward push later reads this force by gear. A row value of 10 in the first gear
        // gives 303 * 10 = 3030. The array holds five entries, so totalGearCount must not exceed
        // 5.
        gearAcceleratedSpeedArr[j] = gearAcceleratedSpeedCoefficientArray[j] * gearAcceleration[j];
    }
}

void BikeControl::CreateAudio() {
    SoundManager* sound = SoundManager::Instance();
    if (!sound) return;
    auto make = [&](const char* name, engine::AudioClip* clip) {
        auto* source = sound->NewAudioSource(nullptr, gameObject(), engineSoundPosition, name, 5, 50, 0, clip, true,
                                             true, false);
        return source ? source->SetRatio(3) : nullptr;
    };
    engineSoundHigh = make("Engine Sound High AudioSource", engineClipHigh.get());
    if (autoCreateEngineOffSounds) {
        engineSoundHighOff = make("Engine Sound High Off AudioSource", engineClipHigh.get());
        if (engineSoundHighOff) SoundManager::NewLowPassFilter(engineSoundHighOff.get(), 3000);
    } else {
        engineSoundHighOff = make("Engine Sound High Off AudioSource", engineClipHighOff.get());
    }
}

void BikeControl::AddEvent() {
    // A second subscription would run the physics step twice per tick and double its forces.
    if (eventAdded_) return;
    MonoAssist::Instance()->EventFixedUpdate.Add({this, &BikeControl::OnFixedUpdate});
    eventAdded_ = true;
}

void BikeControl::OnReleaseCurrentLevel() {
    if (!eventAdded_) return;
    // The event entry points at this component, so it has to go before the component does;
    // OnDestroy therefore comes through here too.
    if (MonoAssist* assist = MonoAssist::Existing()) assist->EventFixedUpdate.Remove({this, &BikeControl::OnFixedUpdate});
    eventAdded_ = false;
}

void BikeControl::OnDestroy() { OnReleaseCurrentLevel(); }

void BikeControl::SetHitBoxCollider(bool isTrigger) {
    if (hit_between_boxCollider) hit_between_boxCollider->isTrigger = isTrigger;
    if (capsuleCollider) capsuleCollider->isTrigger = isTrigger;
}

// --- The physics step ---------------------------------------------------------------------------------------

void BikeControl::OnFixedUpdate() {
    // Put away with the race's objects (the result screens hide them): nothing to drive, nothing to hear.
    if (!gameObject()->activeInHierarchy()) return;
    if (isAICar && myAiCar && myAiCar->IsFinish()) return;
    engine::Rigidbody* body = myRigidbody();
    if (!body) return;

    engine::WheelHit hit;
    isDrivePipe = wheelColliders[FR] && wheelColliders[FR]->GetGroundHit(hit) && hit.collider &&
                  hit.collider->gameObject()->CompareTag(pipeStr);
    // Motion along the vehicle's nose counts, sideways slide does not. 20 m/s forward or backward
    // both give 72, so code that needs the direction asks WayAlong.
    speed = std::fabs(Vector3::Dot(body->velocity(), transform()->forward())) * 3.6f;

    // Wheels. An opponent's wheels pull it through a zone meant to slow it down at full speed (their load is
    // far above the player's): held back by one, they roll undriven.
    const bool heldBack = std::exchange(slowDownRequested, false);
    for (auto& wheel : wheelColliders) {
        if (!wheel) continue;
        if (isAICar) {
            SetTorque(wheel->motorTorque, heldBack ? 0 : finalRatio * MotorScale);
            SetTorque(wheel->brakeTorque, 0);
        } else if (IsThrottle() && !gears.empty()) {
            SetTorque(wheel->motorTorque, Throttle() * gears[currentGear].maxRatio * MotorScale * finalRatio * 0.5f);
            SetTorque(wheel->brakeTorque, 0);
        } else {
            // Releasing the throttle brakes the wheels; an empty gear list lands here too, which
            // keeps gears[currentGear] from being read out of range.
            SetTorque(wheel->motorTorque, 0);
            SetTorque(wheel->brakeTorque, 20000);
        }
    }
    CheckGrounded();

    if (!isAICar) {
        BikeControlManager* manager = BikeControlManager::I();
        CarBodyNoDown();
        EngineSounds();
        manager->CalculateCameraOffset();
        CheckIsLockZRotation();
        UpdateRoadWidth();
        CalRoadTangent();
        if (manager->followTarget) {
            // The drag target follows the width of the road under the vehicle.
            manager->OnDragRatioChange(manager->driver()->DragPointRatio());
            manager->followTarget->motionOffset = manager->carFollowOffset;
            ApplyGroundLocks();
            const float roadRatio = RoadRatio();
            // AddForceForward dereferences nearestPoint without its own check, so this test has to
            // stay in front. The gear is settled before the push that depends on it.
            if (manager->isControl && manager->nearestPoint) {
                GearBox();
                CalAngle(roadRatio);
                CalLean(CarMoveTranslation(roadRatio));
                CheckUpHill();
                AddForceForward();
                if (isExcuteAntiRollBar) AntiRollBars();
            }
        }
    } else if (myAiCar) {
        // Must precede the opponent's step: it overwrites the constraints as a whole, and the
        // low-speed Z lock is set inside that step.
        ApplyGroundLocks();
        AIFixedUpdate();
    }
    ExcuteDownForce();
}

void BikeControl::CheckGrounded() { isGrounded = GroundedNum() == WheelCount; }

void BikeControl::CarBodyNoDown() {
    if (GroundedNum() != 2 || !WheelTouches(RR) || !WheelTouches(RL)) return;
    for (const auto& fly : BikeControlManager::I()->flyList) {
        if (fly && fly->isPlayerFlying) return;
    }
    engine::Rigidbody* body = myRigidbody();
    const Vector3 local = transform()->InverseTransformDirection(body->angularVelocity());
    // Dividing by the step length cancels the whole spin in one step: 1.5 rad/s at a step of 0.02
    // s asks for -75 rad/s per second, which takes away 1.5.
    body->AddRelativeTorque(-local / engine::Time::fixedDeltaTime(), engine::ForceMode::Acceleration);
}

void BikeControl::EngineSounds() {
    const float s = speed, M = maxSpeed > 0 ? maxSpeed : 1;
    // Despite its name, rpm is a volume ceiling that grows with speed; the two sources split it by
    // k and 1 - k, one fading in as the other fades out. At 100 of 200 km/h it is 0.85 * 0.35 =
    // 0.2975, so each gets about 0.149, and the pitch is about 1.46.
    rpm = maxEngineSoundVolume * Mathf::Clamp01(0.7f * s / M);
    const float k = Mathf::Clamp01(s / M);
    const float pitch = Mathf::Lerp(minEngineSoundPitch, maxEngineSoundPitch, Mathf::Clamp01(s / (0.7f * M)));
    if (engineSoundHigh) {
        engineSoundHigh->SetVolume(k * rpm);
        engineSoundHigh->SetPitch(pitch);
        if (!engineSoundHigh->isPlaying()) engineSoundHigh->Play();
    }
    if (engineSoundHighOff) {
        engineSoundHighOff->SetVolume((1 - k) * rpm);
        engineSoundHighOff->SetPitch(pitch);
    }
}

void BikeControl::SetZLock(bool on) {
    using engine::RigidbodyConstraints;
    engine::Rigidbody* body = myRigidbody();
    body->constraints = on ? (body->constraints | RigidbodyConstraints::FreezeRotationZ)
                           : (body->constraints & ~RigidbodyConstraints::FreezeRotationZ);
}

void BikeControl::CheckIsLockZRotation() {
    const CarForSelect* root = carRoot();
    if (!root || !root->isCarColliderEnable) return;
    // Overwritten by the ground locks in the same step unless the step ends before them.
    SetZLock(speed < 5 && Throttle() < 0.1f);
}

void BikeControl::UpdateRoadWidth() {
    BikeControlManager* manager = BikeControlManager::I();
    const LevelProgressNode* node = manager->currentNode;
    if (!node) return;
    currentRoadWidth = node->RoadWidthAt(manager->carProjector ? manager->carProjector->percent() : 0.0);
}

void BikeControl::CalRoadTangent() {
    BikeControlManager* manager = BikeControlManager::I();
    if (manager->IsFlying() || !manager->nearestPoint) return;
    RoadTangentUnder(*manager->nearestPoint->transform(), roadTangent);
}

// Across the road under the wheels on "road", pointing right of `frame`; kept when none of them counts.
void BikeControl::RoadTangentUnder(const engine::Transform& frame, Vector3& tangent) const {
    if (!wheelColliders[FR] || GroundedNum() < 2) return;
    Vector3 sum;
    int counted = 0;
    for (auto& wheel : wheelColliders) {
        engine::WheelHit hit;
        if (wheel && wheel->GetGroundHit(hit) && hit.collider && hit.collider->gameObject()->layer == layerRoad) {
            sum += hit.normal;
            ++counted;
        }
    }
    // On flat road the normal (0,1,0) crossed with forward (0,0,1) gives (1,0,0), the right;
    // swapping the operands would flip the sign. The average is not normalised, so differing
    // normals make the tangent shorter.
    if (counted > 0) tangent = Vector3::Cross(sum / static_cast<float>(counted), frame.forward());
}

void BikeControl::ApplyGroundLocks() {
    using engine::RigidbodyConstraints;
    const RigidbodyConstraints airborne = bodyControlRequested ? RigidbodyConstraints::FreezeRotationY : RigidbodyConstraints::FreezeRotation;
    // The whole mask is replaced, which drops locks set earlier, such as the pitch lock from a
    // vehicle contact. One touching wheel is enough to free the rotation.
    myRigidbody()->constraints = GroundedNum() == 0 ? airborne : RigidbodyConstraints::None;
    bodyControlRequested = false;
}

float BikeControl::RoadRatio() const {
    const BikeControlManager* manager = BikeControlManager::I();
    const engine::SplineProjector* projector = manager->carProjector.get();
    if (!projector || !projector->spline) return 1;
    const double percent = projector->percent();
    // On the second half, with 16 or less left to the end of the spline, the steering ratio falls
    // to a thousandth; on a route 1000 long that starts at about 98.4 percent. Testing the percent
    // first avoids measuring the length before that.
    return percent > 0.5 && projector->spline->CalculateLength(percent, 1.0) <= 16 ? 0.001f : 1.0f;
}

void BikeControl::ChangeGear(int& gear, int to) { gear = std::max(to, 0); }

void BikeControl::GearBox() { ShiftGears(currentGear); }

// Up one gear at the gear's top speed, then down one below the lower gear's.
void BikeControl::ShiftGears(int& gear) {
    const int last = static_cast<int>(gears.size()) - 1;
    if (last < 0) return;
    // An upshift is not undone by the next line: with top speeds 40 and 80, reaching 40 selects
    // gear 1, and 40 < 40 is then false. A call moves at most one gear, so a sudden stop in gear 4
    // needs four steps to reach gear 0.
    if (gear < last && speed >= gears[gear].maxSpeed) ChangeGear(gear, gear + 1);
    if (gear >= 1 && speed < gears[gear - 1].maxSpeed) ChangeGear(gear, gear - 1);
}

void BikeControl::CheckUpHill() {
    if (GroundedNum() < 3 || Throttle() < 0.9f || speed > maxSpeed) return;
    const float slope = BikeControlManager::I()->GetPlaneAngle();
    if (slope < 0) return;
    // Applied as an impulse in each qualifying step, so it is not scaled by the step length. A
    // plane angle of 10 gives 80 up to 200 km/h and 60 above it.
    myRigidbody()->AddRelativeForce(Vector3::forward() * slope * (speed > 200 ? 6.0f : 8.0f),
                                    engine::ForceMode::Impulse);
}

void BikeControl::AddForceForward() {
    if (!isGrounded || gears.empty()) return;
    Vector3 d = BikeControlManager::I()->nearestPoint->transform()->forward();
    // In a pipe just the world z part of the route direction drives; it is not rescaled, so a
    // tilted direction pushes less.
    if (isDrivePipe) d.x = d.y = 0;
    engine::Rigidbody* body = myRigidbody();
    const bool throttle = IsThrottle();
    if (throttle && speed < maxSpeed) {
        body->AddForce(d * gearAcceleratedSpeedArr[currentGear]);
    } else if (!throttle) {
        // Coasting drag grows in proportion to speed: 300 per km/h, so 30000 at 100 km/h.
        body->AddForce(-d * speed * 300.0f * WayAlong(d));
    }
    if (throttle && speed > maxSpeed) BrakeOverSpeed();
}

void BikeControl::BrakeOverSpeed() {
    myRigidbody()->AddRelativeForce(Vector3::forward() * ((speed - maxSpeed) * -15000.0f * WayAlong(transform()->forward())));
}

float BikeControl::WayAlong(Vector3 axis) {
    return Vector3::Dot(myRigidbody()->velocity(), axis) < 0 ? -1.0f : 1.0f;
}

void BikeControl::AntiRollBars() {
    engine::Rigidbody* body = myRigidbody();
    for (int i = 0; i < WheelCount; ++i) travel[i] = wheelColliders[i] ? CalculateTravel(*wheelColliders[i]) : 1.0f;
    // Despite the names, each value compares the front and rear wheel of one side, so it works
    // against pitching. With travel 0.8 at the front left, 0.3 at the rear left and a factor of
    // 1000 it is 500: the list below pushes the extended front down by 500 and lifts the rear by
    // as much. With all four wheels touching, the forces add up to zero.
    antiRollForceFrontVertical = (travel[FL] - travel[RL]) * antiRollVertical;
    antiRollForceRearVertical = (travel[FR] - travel[RR]) * antiRollVertical;
    const std::array<float, WheelCount> force{
        -antiRollForceFrontHorizontal - antiRollForceRearVertical,
        antiRollForceFrontHorizontal - antiRollForceFrontVertical,
        antiRollForceRearHorizontal + antiRollForceRearVertical,
        -antiRollForceRearHorizontal + antiRollForceFrontVertical,
    };
    for (int i = 0; i < WheelCount; ++i) {
        engine::WheelHit hit;
        if (!wheelColliders[i] || !wheelColliders[i]->GetGroundHit(hit)) continue;
        const engine::Transform* w = wheelColliders[i]->transform();
        body->AddForceAtPosition(w->up() * force[i], w->position());
    }
}

void BikeControl::ExcuteDownForce() {
    engine::Rigidbody* body = myRigidbody();
    if (isExcuteDownForce) {
        // At 100 km/h with the default 25 this is 2500 on the ground, applied as 25000. In the air
        // just extraAlwaysDownForce remains, and it follows the vehicle's own down, not the
        // world's.
        realTimeDownForce = speed * ((isGrounded ? downForce + extraDownForce : 0.0f) + extraAlwaysDownForce);
        body->AddRelativeForce(Vector3::down() * (realTimeDownForce * 10));
    } else {
        realTimeDownForce = -1;
    }
    if (ExtraGravity > 0) body->AddForce(Vector3::down() * ExtraGravity, engine::ForceMode::Acceleration);
}

