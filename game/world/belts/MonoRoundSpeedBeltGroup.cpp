/*
 * Tracks each vehicle on a loop made of several belts as one rider, from its first belt to its
 * last. Belts report entry, stay and exit with their id, and the rider's sets of ids tell when it
 * is on the loop and when a step's reports are complete. While there are riders, and if the group
 * asks for it, per-frame and per-step hooks run their body control.
 */
#include "game/world/belts/MonoRoundSpeedBeltGroup.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "game/frame/managers/MonoAssist.h"
#include "game/vehicle/BikeControl.h"
#include "game/vehicle/CarForSelect.h"

void MonoRoundSpeedBeltGroup::Awake() {
    // Only direct children are searched, and Init must come first because it supplies the id used
    // as the key. If several belts are marked End, the last one sets endID.
    for (int i = 0; i < transform()->childCount(); ++i) {
        auto* belt = transform()->GetChild(i)->gameObject()->GetComponent<RoundMonoSpeedBelt>();
        if (!belt) continue;
        const std::int32_t id = belt->Init(*this);
        SpeedBeltDic[id] = belt;
        if (belt->roundType == HugeRoundType::End) endID = id;
    }
}

// The pointer leads into riders_, so adding or erasing a rider invalidates it.
MonoRoundSpeedBeltGroup::Rider* MonoRoundSpeedBeltGroup::Find(const CarForSelect& car) {
    for (Rider& r : riders_)
        if (r.car.get() == &car) return &r;
    return nullptr;
}

const MonoRoundSpeedBeltGroup::Rider* MonoRoundSpeedBeltGroup::Find(const CarForSelect& car) const {
    return const_cast<MonoRoundSpeedBeltGroup*>(this)->Find(car);
}

bool MonoRoundSpeedBeltGroup::IsHolding(const CarForSelect& car) const { return Find(car) != nullptr; }

const CarBodyControl* MonoRoundSpeedBeltGroup::BodyControlOf(const CarForSelect& car) const {
    const Rider* r = Find(car);
    return r ? &r->body : nullptr;
}

void MonoRoundSpeedBeltGroup::OnFirstGetIn(CarForSelect& car, std::int32_t id) {
    Rider* rider = Find(car);
    if (!rider) {
        Rider fresh;
        fresh.car = &car;
        // Taken only when the rider is created, so entering a second belt does not overwrite the
        // value from before the loop.
        if (BikeControl* control = car.bikeControl()) fresh.downForceOnEntry = control->extraAlwaysDownForce;
        // The body control watches the vehicle from the moment it is on the loop.
        fresh.body.carBodyState = CarBodyControlState::Grounded;
        riders_.push_back(fresh);
        rider = &riders_.back();
    }
    rider->inside.insert(id);
    // One pair of hooks serves all riders. Without the flag a second vehicle would add them again
    // and each body would be ticked twice.
    if (isNeedOffGroundBodyControl && !isHangUpdate) {
        isHangUpdate = true;
        assist_ = MonoAssist::Instance();
        assist_->EventUpdate.Add({this, &MonoRoundSpeedBeltGroup::OnUpdate});
        assist_->EventFixedUpdate.Add({this, &MonoRoundSpeedBeltGroup::OnFixedUpdate});
    }
}

void MonoRoundSpeedBeltGroup::OnStay(CarForSelect& car, std::int32_t id) {
    Rider* rider = Find(car);
    if (!rider) return;
    // With belts 1 and 2 holding the vehicle, the report of 1 makes one of two and waits; the
    // report of 2 completes the set, clears it and runs the limit once.
    rider->reported.insert(id);
    // Once per step at most: when every belt holding the vehicle has seen it.
    if (rider->reported.size() >= rider->inside.size()) {
        rider->reported.clear();
        DoSpeedLimit(car);
    }
}

void MonoRoundSpeedBeltGroup::DoSpeedLimit(CarForSelect& car) {
    // A negative limit switches the whole check off.
    if (SpeedLimit < 0) return;
    BikeControl* control = car.bikeControl();
    engine::Rigidbody* body = control ? control->myRigidbody() : nullptr;
    if (!body) return;
    if (control->speed > SpeedLimit) {
        engine::Log::Error("====================");
        const engine::Vector3 force = control->transform()->forward() * (control->speed - SpeedLimit);
        body->AddForce(force, engine::ForceMode::Acceleration);
        MonoAssist::Instance()->SetExtraString(fmt::format(
            "<color=black><size=32>限速加力：<color=red>({:.1f}, {:.1f}, {:.1f})</color></size></color>", force.x, force.y,
            force.z));
    } else {
        MonoAssist::Instance()->SetExtraString("");
    }
}

void MonoRoundSpeedBeltGroup::OnColliderExit(CarForSelect& car, std::int32_t id) {
    Rider* rider = Find(car);
    if (!rider) return;
    rider->inside.erase(id);
    rider->reported.erase(id);
    // Neighbouring belts may overlap, so leaving one ends nothing while another still holds the
    // vehicle.
    if (!rider->inside.empty()) return;
    // Off the last belt: the vehicle's own down force back.
    if (BikeControl* control = car.bikeControl()) {
        control->extraAlwaysDownForce = rider->downForceOnEntry;
        control->isExcuteDownForce = true;
    }
    // The pointer difference gives the rider's index. The erase comes after the saved down force
    // is read, since rider is no longer valid past this line.
    riders_.erase(riders_.begin() + (rider - riders_.data()));
    if (riders_.empty()) Unhang();
}

// Can be called repeatedly: once the hooks are off, the flag makes further calls do nothing until
// a new rider hangs them again.
void MonoRoundSpeedBeltGroup::Unhang() {
    if (!isHangUpdate) return;
    isHangUpdate = false;
    if (assist_) {
        assist_->EventUpdate.Remove({this, &MonoRoundSpeedBeltGroup::OnUpdate});
        assist_->EventFixedUpdate.Remove({this, &MonoRoundSpeedBeltGroup::OnFixedUpdate});
    }
}

void MonoRoundSpeedBeltGroup::OnUpdate() {
    // A vehicle gone with the level leaves no rider behind.
    std::erase_if(riders_, [](const Rider& r) { return !r.car; });
    // The purge above guarantees a live vehicle here, so r.car is used without a test.
    for (Rider& r : riders_)
        if (BikeControl* control = r.car->bikeControl())
            r.body.OnUpdate(*control, offGroundTime, true, engine::Time::deltaTime());
    if (riders_.empty()) Unhang();
}

// A vehicle can vanish between two frame updates, before the purge has run, so this step tests
// each one itself.
void MonoRoundSpeedBeltGroup::OnFixedUpdate() {
    for (Rider& r : riders_)
        if (r.car)
            if (BikeControl* control = r.car->bikeControl()) r.body.OnFixedUpdate(*control, ratio);
}
