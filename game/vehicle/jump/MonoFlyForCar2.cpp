/*
 * Carries vehicles that enter a jump trigger through the air and hands them back to the road. For
 * the player, entry sets the launch velocity and forecasts the flight: a good landing lays a
 * spline along it and raises isPlayerFlying, a bad one leads to a respawn request. While that flag
 * is up, the physics step steers sideways. The flight ends through the wheel check on MonoAssist's
 * update or the collision callback set on the vehicle. Opponents skip the forecast and are watched
 * by a coroutine until they touch ground.
 */
#include "game/vehicle/jump/MonoFlyForCar2.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Awaitables.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/spline/SplineProjector.h"
#include "game/frame/events/EventCenter.h"
#include "game/frame/events/EventCode.h"
#include "game/frame/managers/MonoAssist.h"
#include "game/race/BossManager.h"
#include "game/race/GameManager.h"
#include "game/race/levels/MonoLevelConst.h"
#include "game/race/route/MonoCarValidAreaGroup.h"
#include "game/race/track/ColliderOwner.h"
#include "game/race/route/MonoLevelStructForCar2.h"
#include "game/race/route/RespawnInfo_New.h"
#include "game/vehicle/BikeControl.h"
#include "game/vehicle/BikeControlManager.h"
#include "game/vehicle/CarForSelect.h"
#include "game/vehicle/VehicleDriver.h"
#include "game/vehicle/visuals/MonoMotorGestureController.h"

using engine::Mathf;
using engine::Vector3;

// Adds a collider if the object has none, so the steering code can always read a width from it.
engine::BoxCollider* MonoFlyForCar2::boxCollider() {
    if (!_boxCollider) {
        _boxCollider = gameObject()->GetComponent<engine::BoxCollider>();
        if (!_boxCollider) _boxCollider = gameObject()->AddComponent<engine::BoxCollider>();
    }
    return _boxCollider.get();
}

// Fetched from the manager on first use and again once the held vehicle is gone.
BikeControl* MonoFlyForCar2::car() {
    if (!_car) _car = BikeControlManager::I()->bikeControl;
    return _car.get();
}

void MonoFlyForCar2::OnEnable() {
    // This is a layer index, not a mask; the landing raycast shifts it into one.
    layerRoad = engine::LayerMask::NameToLayer("road");
    if (engine::Transform* child = transform()->Find("SplineForFlyPlayer"))
        tubeGenerator = child->gameObject()->GetComponent<engine::TubeGenerator>();
}

// carSpeed is a cap in km/h, the result is in m/s. With a cap of 108, a vehicle at 130 leaves at
// 108 / 3.6 = 30 m/s, while a slower one keeps the speed its body has.
float MonoFlyForCar2::LaunchSpeed(const BikeControl& vehicle) {
    const engine::Rigidbody* body = const_cast<BikeControl&>(vehicle).myRigidbody();
    return vehicle.speed > carSpeed ? carSpeed / 3.6f : body->velocity().magnitude();
}

void MonoFlyForCar2::OnTriggerEnter(engine::Collider& other) {
    engine::GameObject& entered = *other.gameObject();
    if (!entered.CompareTag("Car")) return;
    // The tag sits on the collider's own object, but the vehicle is recognised by the object
    // owning the collider.
    engine::GameObject* root = ColliderOwner(other);
    BikeControlManager* manager = BikeControlManager::I();
    BikeControl* player = manager->bikeControl.get();
    if (player && root == player->gameObject()) {
        const CarForSelect* vehicle = player->gameObject()->GetComponent<CarForSelect>();
        // Keeps a second collider of the same vehicle from launching it again, and leaves alone a
        // vehicle that is held or already waiting for its respawn.
        if (player->myRigidbody()->isKinematic() || isPlayerFlying || !vehicle || !vehicle->isCarColliderEnable) return;
        PlayerLaunch(*player, entered);
        return;
    }
    BikeControl* opponent = root->GetComponent<BikeControl>();
    if (opponent && opponent->isAICar) AILaunch(*opponent);
}

// Sets the vehicle moving first and judges the jump afterwards, so a vehicle sent to Missed
// already has its launch velocity and drag. Flight state is raised only after the landing point
// has been accepted.
void MonoFlyForCar2::PlayerLaunch(BikeControl& vehicle, engine::GameObject& entered) {
    switch (extraForceType) {
        // A local force turns with the trigger's transform; a world force is used as entered.
        case ExtraForceTypeEnum::Local: extraAddForce = transform()->TransformVector(extraForce); break;
        case ExtraForceTypeEnum::World: extraAddForce = extraForce; break;
        case ExtraForceTypeEnum::None: extraAddForce = Vector3::zero(); break;
        default: throw std::logic_error("MonoFlyForCar2: unknown extraForceType");
    }
    engine::Rigidbody* body = vehicle.myRigidbody();
    // Must be set before the forecast, which reads the body's drag to trace the same flight.
    body->drag = carDrag;
    // The direction comes from the trigger, not from the vehicle, so an oblique approach still
    // leaves straight along the jump.
    oriV3 = transform()->forward() * LaunchSpeed(vehicle);
    body->SetVelocity(oriV3);

    int hitLayer = -1;
    engine::GameObject* hit = nullptr;
    std::vector<RigidbodyExtension::MovementInfo> forecast = RigidbodyExtension::GetMoveForecastPoints(
        transform()->position(), oriV3, ForecastSteps, ForecastStepsPerPass, body->mass, body->drag, extraAddForce,
        Vector3::zero(), validateLayerMask, hitLayer, hit, 0);
    forcastHitStagenode = hit;
    if (forecast.empty()) return Missed(entered, std::move(forecast));
    const bool finishHit =
        forcastHitStagenode && forcastHitStagenode->layer == engine::LayerMask::NameToLayer("Finish");
    // A forecast stopped within its first passes lands where it stopped.
    const int last = static_cast<int>(forecast.size()) - LandingPointFromEnd;
    // The forecast is known to hold at least one point here, so index 0 is valid when it is
    // shorter than LandingPointFromEnd.
    const Vector3 landing = forecast[static_cast<std::size_t>(std::max(0, last))].pos;
    engine::RaycastHit below;
    const bool onRoad = engine::Physics::Raycast(landing, Vector3::down(), below, engine::Physics::Infinity,
                                                 1 << layerRoad) &&
                        below.collider->gameObject()->layer == layerRoad;
    // Stopping at an object on the Finish layer is accepted without any road below.
    if (!finishHit && !onRoad) return Missed(entered, std::move(forecast));

    engine::Ref<MonoFlyForCar2> self(this);
    // The vehicle keeps this callback, so it holds references and checks them instead of relying
    // on a bare pointer to the jump.
    vehicle.OnMyKvcPlayerCollision = [self, car = engine::Ref<BikeControl>(&vehicle)](const engine::Collision& c) {
        return self && car && self->IsInterrupt(c, *car);
    };
    StartCoroutine(HangDelay());
    if (playerFlySpline) {
        SetPointToSplineForFlyCam(forecast, *playerFlySpline);
        // The length below must come from the new points, hence the rebuild first.
        playerFlySpline->RebuildImmediate();
        if (tubeGenerator) tubeGenerator->RebuildImmediate();
        // A 60 m curve at a launch speed of 30 m/s gives 2 s. The value also scales the extra
        // force in flight and sets how quickly the rider levels out.
        flyTime = static_cast<float>(playerFlySpline->CalculateLength()) / oriV3.magnitude();
    }
    // Both events go out before isPlayerFlying is raised, so their listeners still read false.
    // Game_PlayerChangeSpline carries the jump itself here but a route spline on landing.
    EventCenter::SendEvent(this, EventCode::Game_PlayerBeginJump, this);
    EventCenter::SendEvent(this, EventCode::Game_PlayerChangeSpline, this);
    isPlayerFlying = true;
    BikeControlManager* manager = BikeControlManager::I();
    manager->isChangeSpline = true;
    // The rider levels out for the flight.
    if (MonoMotorGestureController* lean = manager->motorGesture()) lean->NewLean(0, std::min(0.6f, flyTime / 3));
    GetCarCurrentSample(vehicle);
}

// Handles a launch with no valid landing: the vehicle's triggers go off at once, and the respawn
// request follows from a deferred action. That action also lays the spline along the failed path
// if there is one.
void MonoFlyForCar2::Missed(engine::GameObject& entered, std::vector<RigidbodyExtension::MovementInfo> forecast) {
    BikeControlManager* manager = BikeControlManager::I();
    // Stops the falling vehicle from setting off another jump or a fall volume, which would ask
    // for a respawn as well.
    if (CarForSelect* vehicle = manager->bikeControl ? manager->bikeControl->gameObject()->GetComponent<CarForSelect>() : nullptr)
        vehicle->isCarColliderEnable = false;
    engine::Ref<MonoFlyForCar2> self(this);
    engine::Ref<engine::GameObject> car(&entered);
    // The action runs after this call has returned, so it owns the forecast and holds references
    // to the jump and the vehicle. The request is sent even if the jump is gone by then.
    MonoAssist::Instance()->AddOneTimeAction(1, [self, car, forecast = std::move(forecast)] {
        RespawnInfo_New request;
        request.car = car;
        request.is2Sec = true;
        EventCenter::SendEvent(self.get(), EventCode::Game_CarRequestRespawn, request);
        if (self && self->playerFlySpline && !forecast.empty()) {
            self->SetPointToSplineForFlyCam(forecast, *self->playerFlySpline);
            self->playerFlySpline->RebuildImmediate();
        }
    });
}

// Thins the forecast to seven points. The list must not be empty, since n - 1 would then be -1;
// both callers check this.
void MonoFlyForCar2::SetPointToSplineForFlyCam(const std::vector<RigidbodyExtension::MovementInfo>& movePosList,
                                               engine::SplineComputer& setSpline) const {
    const int n = static_cast<int>(movePosList.size());
    // For n = 100 these are 0, 15, 33, 50, 66, 85 and 99. Short lists repeat indices but stay in
    // range: n = 3 gives 0, 0, 1, 1, 2, 2, 2.
    const int at[] = {0, 15 * n / 100, n / 3, n / 2, (n / 3) * 2, 85 * n / 100, n - 1};
    std::vector<engine::SplinePoint> points;
    for (int i : at) {
        engine::SplinePoint point(movePosList[static_cast<std::size_t>(i)].pos);
        point.normal = transform()->up();
        points.push_back(point);
    }
    setSpline.sampleRate = 4;
    setSpline.SetPoints(std::move(points), engine::Space::World);
}

engine::Task<> MonoFlyForCar2::HangDelay() {
    // Ground contact in the first 0.3 s, while the vehicle is still leaving the jump, must not
    // count as a landing.
    co_await engine::WaitForSeconds(0.3f);
    // A collision may have ended the flight during the wait; going on would start a wheel check
    // for a flight that is over.
    if (!isPlayerFlying) co_return;
    isHang = true;
    // The flag pairs one Add with one Remove, so the check never runs twice a frame.
    if (!checkRegistered_) {
        checkRegistered_ = true;
        MonoAssist::Instance()->EventUpdate.Add({this, &MonoFlyForCar2::CheckWheelHit});
    }
}

// Reads the flight curve at the percent the player's projector reports and turns the vehicle along
// it.
void MonoFlyForCar2::GetCarCurrentSample(BikeControl& vehicle) {
    engine::SplineProjector* projector = BikeControlManager::I()->carProjector.get();
    if (!playerFlySpline || !projector) return;
    carCurrentSample = playerFlySpline->Evaluate(projector->percent());
    // A tangent of almost no length has no usable direction, so the vehicle keeps its heading.
    if (carCurrentSample.forward.magnitude() > 0.0001f) vehicle.transform()->SetForward(carCurrentSample.forward);
}

void MonoFlyForCar2::FixedUpdate() {
    if (!isPlayerFlying) return;
    if (BikeControl* vehicle = car()) PlayerCarFixedUpdate(*vehicle);
}

// Steers the flight like a sideways controller: the finger picks a target across the corridor, and
// forces close the gap to it, measured in the frame of the nearest route point.
void MonoFlyForCar2::PlayerCarFixedUpdate(BikeControl& vehicle) {
    BikeControlManager* manager = BikeControlManager::I();
    if (!manager->nearestPoint || !manager->carProjector || !playerFlySpline) return;
    GetCarCurrentSample(vehicle);
    engine::Rigidbody* body = vehicle.myRigidbody();
    // Applied as an acceleration, so the vehicle's mass doesn't matter; a longer flight gets a
    // stronger pull.
    body->AddForce(extraAddForce * flyTime, engine::ForceMode::Acceleration);
    const float half = boxCollider()->size.x / 2;
    const float speed = oriV3.magnitude();
    // Time flown is derived from the distance along the curve at launch speed: 30 m at 30 m/s is 1
    // s. A zero launch speed gives 0 instead of a division by zero.
    const float elapsed =
        speed > 0 ? static_cast<float>(playerFlySpline->CalculateLength(0, manager->carProjector->percent())) / speed : 0;
    // The corridor narrows with the time flown.
    const float inset = centerForce * elapsed * 2.5f;
    // Without a driver the ratio is 0, which aims for the middle of the corridor.
    const float ratio = manager->driver() ? manager->driver()->DragPointRatio() : 0.0f;
    // With a box 12 wide, centerForce 0.4 and 2 s flown, half is 6 and inset is 0.4 * 2 * 2.5 = 2.
    // The target then runs from -4 to 4; a ratio of 0.5 maps to 0.75 and lands at 2.
    const float target = Mathf::LerpUnclamped(-half + inset, half - inset, Mathf::Clamp01((ratio + 1) / 2));
    const engine::Transform& N = *manager->nearestPoint->transform();
    const float x = N.InverseTransformPoint(vehicle.transform()->position()).x;
    // This is the distance still to go, positive to the right, and limited to half the box width.
    const float offset = Mathf::Clamp(target - x, -half, half);
    const float lateral = N.InverseTransformDirection(body->velocity()).x;
    // Already moving towards the target at more than 10 m/s sideways, the vehicle gets no further
    // push this step.
    if ((offset < 0 && lateral < -10) || (offset > 0 && lateral > 10)) return;
    const Vector3 F = N.TransformDirection({offset * SteeringGain, 0, 0});
    // Further than half a metre away a force does the work. With offset 6 it is 60 times
    // SteeringGain; with offset 3 it is 30 less the 10 taken off below, so 20. Closer in, the
    // vehicle's own sideways velocity is cancelled in one step.
    if (std::fabs(offset) > 0.5f) {
        body->AddForce(F * 10);
    } else {
        const float vx = vehicle.transform()->InverseTransformDirection(body->velocity()).x;
        body->AddRelativeForce({-vx, 0, 0}, engine::ForceMode::VelocityChange);
    }
    // Within 5 m the push eases to two thirds.
    if (std::fabs(offset) <= 5) body->AddForce(F * 10 / -3.0f);
}

// Runs each frame once HangDelay has subscribed it, and ends the flight as soon as one wheel
// stands on road or on an object tagged Finish. Other ground is ignored.
void MonoFlyForCar2::CheckWheelHit() {
    BikeControl* vehicle = car();
    if (!vehicle || vehicle->GroundedNum() == 0) return;
    for (int i : {BikeControl::FL, BikeControl::FR, BikeControl::RL, BikeControl::RR}) {
        const engine::WheelCollider* wheel = vehicle->wheelColliders[static_cast<std::size_t>(i)].get();
        engine::WheelHit hit;
        if (!wheel || !wheel->GetGroundHit(hit) || !wheel->isGrounded() || !hit.collider) continue;
        const engine::GameObject& ground = *hit.collider->gameObject();
        if (ground.layer == layerRoad || ground.CompareTag("Finish")) {
            OnFlyFinish(*vehicle);
            // The landing has just removed this check, so the remaining wheels must not report it
            // again.
            return;
        }
    }
}

// Tells the vehicle whether a collision ended the flight. Road and finish count as a proper
// landing and move the player on along the route; a trap breaks the flight off without choosing a
// new spline.
bool MonoFlyForCar2::IsInterrupt(const engine::Collision& collision, BikeControl& vehicle) {
    // Comes first, so a collider with this tag never ends the flight, even on the road layer.
    if (collision.collider && collision.collider->gameObject()->CompareTag(CANT_INTERRUPT)) return false;
    const engine::GameObject* other = collision.gameObject();
    if (!other) return false;
    const std::string layer = engine::LayerMask::LayerToName(other->layer);
    if (layer == "road" || other->CompareTag("Finish")) {
        // Replaces the flight's carDrag, which would otherwise go on braking the vehicle on the
        // ground.
        vehicle.myRigidbody()->drag = 0.1f;
        OnFlyFinish(vehicle);
        KillAnimAndOpenGravity(vehicle);
        return true;
    }
    if (layer == "Trap") {
        vehicle.myRigidbody()->drag = 0.1f;
        Interrupt(vehicle);
        KillAnimAndOpenGravity(vehicle);
        return true;
    }
    return false;
}

// Undoes what the launch and HangDelay set up: the flags, the per-frame check and the collision
// callback.
void MonoFlyForCar2::CallFlyFinish() {
    isPlayerFlying = false;
    isHang = false;
    if (checkRegistered_) {
        checkRegistered_ = false;
        if (MonoAssist* assist = MonoAssist::Existing()) assist->EventUpdate.Remove({this, &MonoFlyForCar2::CheckWheelHit});
    }
    // Without this, later bumps on the road would still be treated as landings from this jump.
    if (BikeControl* vehicle = car()) vehicle->OnMyKvcPlayerCollision = nullptr;
}

void MonoFlyForCar2::OnFlyFinish(BikeControl&) {
    // Done before the route is looked at, so the flight ends even if there is no route to continue
    // on.
    CallFlyFinish();
    BikeControlManager* manager = BikeControlManager::I();
    MonoLevelStructForCar2* route = manager->levelStruct.get();
    if (!route || route->LevelProgressNodeList.empty()) return;
    auto& nodes = route->LevelProgressNodeList;
    // A jump no stretch names stands before the first one.
    std::size_t next = 0;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        if (nodes[i].fly.get() == this) {
            // The stretch after the one holding this jump comes next. Of three stretches, a jump
            // on index 1 leads to 2.
            next = i + 1;
            break;
        }
    }
    if (next == nodes.size()) {
        // After the last stretch only a boss level wraps round to the first; elsewhere the
        // player's spline stays as it is.
        if (!BossManager::Instance()->isOpenBossLevel) return;
        next = 0;
    }
    EventCenter::SendEvent(this, EventCode::Game_PlayerChangeSpline, nodes[next].GetSpline());
    manager->isChangeSpline = true;
}

void MonoFlyForCar2::KillAnimAndOpenGravity(BikeControl& vehicle) {
    engine::Log::Error("===KillAnimAndOpenGravity===");
    isPlayerFlying = false;
    // Passing true keeps the vehicle's place in the world while its parent changes.
    if (engine::GameObject* root = GameManager::Instance()->InGameObjsRoot.get())
        vehicle.transform()->SetParent(root->transform(), true);
}

// Looks for the first valid-area group in the level's list and lifts a negative time to 0. A time
// of -2 becomes 0, while 3 stays 3.
void MonoFlyForCar2::Interrupt(BikeControl&) {
    isPlayerFlying = false;
    const MonoLevelConst* level = GameManager::Instance()->monoLevelConst();
    if (!level) return;
    for (const auto& life : level->lifeList) {
        if (auto* group = dynamic_cast<MonoCarValidAreaGroup*>(life.get())) {
            group->time = std::max(group->time, 0.0f);
            return;
        }
    }
}

// Launches an opponent at the same capped speed as the player, but without forecast, landing test
// or spline rebuild.
void MonoFlyForCar2::AILaunch(BikeControl& vehicle) {
    isAIFlying = true;
    engine::Rigidbody* body = vehicle.myRigidbody();
    body->drag = carDrag;
    oriV3 = transform()->forward() * LaunchSpeed(vehicle);
    body->SetVelocity(oriV3);
    const float speed = oriV3.magnitude();
    // 36 m at 30 m/s gives 1.2 s, so the rider levels out in 0.4 s; from 1.8 s upwards the limit
    // of 0.6 applies. Without a spline or speed both times are 0.
    flyTime = playerFlySpline && speed > 0 ? static_cast<float>(playerFlySpline->CalculateLength()) / speed : 0;
    if (auto* lean = vehicle.GetComponent<MonoMotorGestureController>()) lean->NewLean(0, std::min(0.6f, flyTime / 3));
    StartCoroutine(AILandingWatch(engine::Ref<BikeControl>(&vehicle)));
}

// Waits out the same 0.3 s as the player, then polls once a frame. Any grounded wheel ends the
// flight here, whatever the surface.
engine::Task<> MonoFlyForCar2::AILandingWatch(engine::Ref<BikeControl> vehicle) {
    co_await engine::WaitForSeconds(0.3f);
    if (!isAIFlying) co_return;
    isAIHang = true;
    while (isAIHang) {
        // The opponent may be removed while in the air, so the reference is tested again after
        // each frame.
        if (!vehicle) co_return;
        if (vehicle->GroundedNum() > 0) {
            isAIFlying = false;
            isAIHang = false;
            GetAICarCurrentSample(*vehicle);
            co_return;
        }
        co_await engine::NextFrame();
    }
}

void MonoFlyForCar2::GetAICarCurrentSample(BikeControl& vehicle) {
    const auto* projector = vehicle.gameObject()->GetComponent<engine::SplineProjector>();
    if (!playerFlySpline || !projector) return;
    aiCarCurrentSample = playerFlySpline->Evaluate(projector->percent());
    // Without a usable direction from the curve, the landing leaves the velocity untouched.
    if (aiCarCurrentSample.forward.magnitude() <= 0.0001f) return;
    engine::Rigidbody* body = vehicle.myRigidbody();
    Vector3 v = body->velocity();
    // Takes away the fall speed but keeps the speed along the ground.
    v.y = 0;
    body->SetVelocity(v);
    const engine::Transform* nears = vehicle.myAiCar ? vehicle.myAiCar->RoutePoint() : nullptr;
    if (nears) body->AddRelativeForce(nears->up() * -10, engine::ForceMode::VelocityChange);
}

// Takes the wheel check off MonoAssist when the jump is put away in mid-flight; otherwise the
// update event would go on calling it.
void MonoFlyForCar2::CleanUp() {
    if (isHang || checkRegistered_) {
        checkRegistered_ = false;
        isHang = false;
        if (MonoAssist* assist = MonoAssist::Existing()) assist->EventUpdate.Remove({this, &MonoFlyForCar2::CheckWheelHit});
    }
}
