/*
 * Turns trigger callbacks into effects on race vehicles. Entry builds one pack for each matching
 * flag and files it in `controlDic` under the vehicle's name; stay, frame and physics callbacks
 * then drive the filed packs, and exit runs their undo and drops them. Sound, bloom and the
 * mid-air torque have no pack and are applied directly. Vehicles are told apart by object name, so
 * names must be unique within `CurrentCarList`.
 */
#include "game/world/zones/MonoSpecialCarControlTrigger.h"

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/CameraRenderSettings.h"
#include "game/frame/events/EventCenter.h"
#include "game/frame/events/EventCode.h"
#include "game/frame/managers/Frame.h"
#include "game/frame/sound/SoundManager.h"
#include "game/race/GameManager.h"
#include "game/race/track/ColliderOwner.h"
#include "game/sdk/performance/PerformanceTool.h"
#include "game/vehicle/BikeControl.h"
#include "game/vehicle/BikeControlManager.h"
#include "game/vehicle/CarForSelect.h"
#include "game/world/RaceVehicle.h"

void MonoSpecialCarControlTrigger::Awake() {
    if (auto* volume = GetComponent<engine::Collider>()) volume->isTrigger = true;
}

// Takes the first racer in the list with this exact name, and returns null with `isPlayer` false
// when there is none. The player is recognised by comparing game objects, not names.
CarForSelect* MonoSpecialCarControlTrigger::GetCarByName(const std::string& carName, bool& isPlayer) {
    isPlayer = false;
    BikeControl* player = BikeControlManager::I()->bikeControl.get();
    for (const auto& racer : GameManager::Instance()->CurrentCarList) {
        if (!racer || racer->gameObject()->name != carName) continue;
        isPlayer = player && racer->gameObject() == player->gameObject();
        carDic[carName] = racer;
        return racer.get();
    }
    return nullptr;
}

void MonoSpecialCarControlTrigger::AddToControlDic(std::shared_ptr<SpecialCarControlPackBase> pack) {
    // The key is looked up before push_back takes over the pointer, since std::move by itself is
    // just a cast; `pack` is therefore still set when CarName() is read.
    controlDic[pack->CarName()].push_back(std::move(pack));
}

// Opposes the spin, with `force` as the limit for a positive `w`: at force 3, a spin of 2 gives -2
// and a spin of 5 gives -3.
float MonoSpecialCarControlTrigger::MidAirTorque(float w, float force) {
    return w < force ? -w : force * (w < 0 ? 1.0f : -1.0f);
}

// Without a player bike this returns null for whatever collider comes in, which idles all three
// trigger callbacks.
CarForSelect* MonoSpecialCarControlTrigger::Guard(const engine::Collider& other) const {
    if (!BikeControlManager::I()->bikeControl) return nullptr;
    return RaceVehicleOf(other);
}

void MonoSpecialCarControlTrigger::OnTriggerEnter(engine::Collider& other) {
    if (!Guard(other)) return;
    bool isPlayer = false;
    CarForSelect* car = GetCarByName(ColliderOwner(other)->name, isPlayer);
    // Checked on entry but not on exit, so a vehicle whose flag is cleared while inside still gets
    // its packs undone.
    if (!car || !car->isCarColliderEnable) return;
    using T = SpecialCarControlType;
    if (HasFlag(controlType, T::OffGroundBodyControl))
        AddToControlDic(std::make_shared<OffGroundBodyControlPack>(*car, offGroundTime, isBeginControlMakeYVelocityZero,
                                                                   bodyControlForceRatio));
    // Set once on entry and held by no pack, so OnTriggerExit does not turn it back.
    if (HasFlag(controlType, T::ChangeKvcSoundEffectState))
        if (SoundManager* sound = SoundManager::Instance()) sound->SetAllKvcAudioSourceTurnUpOrDownState(kvcAudioSourceTurnUpOrDownState);
    if (HasFlag(controlType, T::Speed)) {
        // The effects are for the player on a frame rate level above Low; the speed pack below is
        // added for other racers and levels too.
        if (isNeedToShowBloomEffect && isPlayer && PerformanceTool::currentFpsLevel > FpsLevel::Low) {
            EventCenter::SendEvent(this, EventCode::Game_PlayerHitSpeedBelt, gameObject());
            car->RequestNosBySpeedBelt(*gameObject(), true, 2.5f);
        }
        AddToControlDic(std::make_shared<SpeedUpPack>(*car, isSpeedUpNeedMaxSpeedLimit, maxAddSpeed, accelerationRatio,
                                                      beltMode, SpeedAccelerationRatio2));
    }
    if (HasFlag(controlType, T::WheelAddExtraForce))
        AddToControlDic(std::make_shared<WheelExtraForcePack>(*car, SelectWheel, WheelExtraForce, WheelExtraTime));
    if (HasFlag(controlType, T::SlowDown))
        AddToControlDic(std::make_shared<SlowDownPack>(*car, SlowDownMaxSpeed, SlowDownRatio, SlowDownBeltMode));
    if (HasFlag(controlType, T::DownForce))
        AddToControlDic(std::make_shared<ExtraDownForcePack>(*car, static_cast<float>(DownForce)));
    if (HasFlag(controlType, T::GravityControl))
        AddToControlDic(std::make_shared<GravityControlPack>(*car, gravityControl));
    if (HasFlag(controlType, T::Bloom))
        if (engine::Camera* camera = Frame::MainCamera())
            if (auto* settings = camera->GetComponent<engine::CameraRenderSettings>()) settings->renderPostProcessing = true;
}

void MonoSpecialCarControlTrigger::OnTriggerStay(engine::Collider& other) {
    CarForSelect* car = Guard(other);
    if (!car) return;
    // The packs of all vehicles see this collider, and each pack has to pick out its own.
    for (auto& [name, packs] : controlDic)
        for (auto& pack : packs) pack->OnStay(other);
    if (HasFlag(controlType, SpecialCarControlType::MidAirBodyControl)) {
        BikeControl* control = car->bikeControl();
        if (engine::Rigidbody* body = control ? control->myRigidbody() : nullptr) {
            // World spin is brought into the body's own frame because AddRelativeTorque below
            // reads its vector in that frame; z is the roll.
            const float w = body->transform()->InverseTransformDirection(body->angularVelocity()).z;
            body->AddRelativeTorque({0, 0, MidAirTorque(w, forceMidAirBodyControl)}, engine::ForceMode::Force);
        }
    }
}

void MonoSpecialCarControlTrigger::OnTriggerExit(engine::Collider& other) {
    if (!Guard(other)) return;
    bool isPlayer = false;
    CarForSelect* car = GetCarByName(ColliderOwner(other)->name, isPlayer);
    if (!car) return;
    auto it = controlDic.find(car->gameObject()->name);
    // Nothing is filed when the vehicle got no packs or an earlier exit already removed them.
    if (it == controlDic.end()) return;
    // The undo has to come before the erase, which may destroy the packs along with the values
    // they saved.
    for (auto& pack : it->second) pack->OnExit(other);
    controlDic.erase(it);
}

// The off-ground and wheel packs act every frame and step their vehicle is inside.
void MonoSpecialCarControlTrigger::Update() {
    for (auto& [name, packs] : controlDic)
        for (auto& pack : packs) pack->OnUpdate();
}

void MonoSpecialCarControlTrigger::FixedUpdate() {
    for (auto& [name, packs] : controlDic)
        for (auto& pack : packs) pack->OnFixedUpdate();
}
