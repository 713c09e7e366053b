#include <cmath>

#include "engine/core/Awaitables.h"
#include "engine/core/GameObject.h"
#include "game/frame/events/EventCenter.h"
#include "game/frame/events/EventCode.h"
#include "game/frame/managers/Frame.h"
#include "game/race/progress/MonoPlayerCarLevelProgress.h"
#include "game/race/route/LevelProgressNode.h"
#include "game/race/route/MonoLevelStructForCar2.h"
#include "game/race/route/RespawnInfo_New.h"
#include "game/shop/ItemManager.h"
#include "game/vehicle/BikeControlManager.h"
#include "game/vehicle/CarForSelect.h"
#include "game/world/traps/AbsTrapBase.h"

namespace {

constexpr float SlowSpeed = 20, SlowTime = 2;     // km/h, s: stalled with the throttle held
constexpr float FastSpeed = 400, FastTime = 0.6f;  // beyond any vehicle's reach
constexpr float FlyTime = 6;                       // not on all four wheels
constexpr float WrongAngle = 45, WrongTime = 2;    // degrees off the route, while slow

// Counts while `holds`, from zero again once it does not; true when it has held for `limit` seconds.
bool Watch(float& timer, bool holds, float dt, float limit) {
    if (!holds) {
        timer = 0;
        return false;
    }
    timer += dt;
    return timer >= limit;
}

}  // namespace

bool BikeControlManager::Watchdog(float dt) {
    BikeControl* control = bikeControl.get();
    CarForSelect* car = control ? control->gameObject()->GetComponent<CarForSelect>() : nullptr;
    const auto* tracker = control ? control->gameObject()->GetComponent<MonoPlayerCarLevelProgress>() : nullptr;
    const bool running = !(tracker && tracker->IsFinish());
    const float speed = control ? control->speed : 0.0f;
    if (Watch(tooSlowTime, car && car->isCarColliderEnable && ThrottleValue() > 0.9f && speed < SlowSpeed && running,
              dt, SlowTime) ||
        Watch(tooFastTime, speed > FastSpeed && running, dt, FastTime) ||
        Watch(tooFlyTime, control && !control->isGrounded && running, dt, FlyTime)) {
        RequestRespawn(false);
        return true;
    }
    bool turned = false;
    if (control && nearestPoint) {
        const engine::Transform& n = *nearestPoint->transform();
        const engine::Vector3 d = engine::Vector3::ProjectOnPlane(control->transform()->forward(), n.up());
        turned = engine::Vector3::Angle(d, n.forward()) > WrongAngle;
    }
    // A hit's respawn is under way: the turned-away watch keeps counting but does not ask again.
    if (Watch(wrongDirectionTime, turned && speed < SlowSpeed && running, dt, WrongTime) && !isResetPos) {
        RequestRespawn(false);
        return true;
    }
    return false;
}

void BikeControlManager::RequestRespawn(bool is2Sec) {
    RespawnInfo_New request;
    if (BikeControl* control = bikeControl.get()) request.car = control->gameObject();
    request.is2Sec = is2Sec;
    EventCenter::SendEvent(this, EventCode::Game_CarRequestRespawn, request);
    // The air timer goes too: the vehicle is still in the air until it is put back, and would ask again.
    wrongDirectionTime = tooSlowTime = tooFastTime = tooFlyTime = 0;
}

engine::Task<> BikeControlManager::OnPlayerHit() {
    BikeControl* control = bikeControl.get();
    if (CarForSelect* car = control ? control->gameObject()->GetComponent<CarForSelect>() : nullptr)
        car->isCarColliderEnable = false;
    isResetPos = true;
    // Game time, as the respawn's own waits: a run stepped faster than real time sees the same race.
    co_await engine::WaitForSeconds(0.2f);
    RespawnInfo_New request;
    if (BikeControl* now = bikeControl.get()) request.car = now->gameObject();
    request.is2Sec = true;
    EventCenter::SendEvent(this, EventCode::Game_CarRequestRespawn, request);
}

void BikeControlManager::OnShieldHitTrapCameraShake(AbsTrapBase* trap) {
    if (!_impulseSource) {
        engine::GameObject* go = engine::GameObject::Create("impulseSource");
        if (Frame* frame = Frame::Instance()) go->transform()->SetParent(frame->transform(), false);
        _impulseSource = go->AddComponent<engine::ImpulseSource>();
        _impulseSource->impulseType = engine::ImpulseType::Uniform;
        _impulseSource->impulseShape = engine::ImpulseShape::Explosion;
        _impulseSource->duration = 0.3f;
    }
    if (trap) _impulseSource->GenerateImpulseAt(trap->transform()->position(), {-1, 0, 0.5f});
    BikeControl* control = bikeControl.get();
    CarForSelect* car = control ? control->gameObject()->GetComponent<CarForSelect>() : nullptr;
    if (!car || car->IsNosRunning()) return;
    ItemManager* items = ItemManager::Instance();
    // The shield shows during NOS whatever the count: none is spent that is not owned.
    if (items->Shield <= 0) return;
    items->AddShield(-1, true, "关卡");
    EventCenter::SendEvent(this, EventCode::Task_UseShield);
    if (items->Shield == 0) car->SetShieldOpen(false);
}

void BikeControlManager::SetSplineAndAutoChangeCurrentNode(engine::SplineComputer* spline) {
    if (levelStruct) {
        for (const LevelProgressNode& node : levelStruct->LevelProgressNodeList) {
            if (node.spline && node.spline.get() == spline) {
                currentNode = &node;
                break;
            }
        }
    }
    if (followTarget) followTarget->spline = spline;
    if (carProjector) carProjector->spline = spline;
}
