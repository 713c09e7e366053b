/*
 * Declares one class per zone effect behind a common base, so the zone can store mixed packs and
 * call them alike. The base ties a pack to one vehicle and gives empty callbacks; a subclass
 * overrides the ones its effect needs. Settings are copied in at construction, so changing the
 * zone later does not alter packs already handed out. Effects that leave a value on the vehicle
 * need OnExit to clear it, while pushes simply end with the pack.
 */
#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "game/world/belts/CarBodyControl.h"
#include "game/world/belts/SpeedBeltMode.h"
#include "game/world/zones/SpecialCarControlType.h"

class BikeControl;
class CarForSelect;

// What a control zone does to one vehicle inside it, from its entry to its exit.
class SpecialCarControlPackBase {
public:
    explicit SpecialCarControlPackBase(CarForSelect& vehicle);
    // Virtual because packs are owned and destroyed through pointers to this base.
    virtual ~SpecialCarControlPackBase() = default;

    // The flag for which the zone creates this kind of pack.
    virtual SpecialCarControlType controlType() const = 0;
    virtual void OnUpdate() {}
    virtual void OnFixedUpdate() {}
    // Each physics step, for every collider inside the zone; a pack acts on its own vehicle's only.
    virtual void OnStay(const engine::Collider&) {}
    // Called just before the zone drops the pack, so this is the last chance to undo a lasting
    // change.
    virtual void OnExit(const engine::Collider&) {}

    // The name as it was on entry; the zone looks the packs up by the vehicle's current name on
    // exit, so it must not change in between.
    const std::string& CarName() const { return carName_; }

protected:
    // The vehicle's controller when `collider` is the vehicle's, else none.
    BikeControl* Own(const engine::Collider& collider) const;
    // The controller without a collider check, for callbacks that receive none; null when the
    // vehicle is gone.
    BikeControl* Control() const;

    // Tested before use, since the vehicle may disappear while the pack is still filed.
    engine::Ref<CarForSelect> car;

private:
    std::string carName_;
};

// Pushes a grounded vehicle forward for as long as it stays, and needs no undo.
class SpeedUpPack : public SpecialCarControlPackBase {
public:
    SpeedUpPack(CarForSelect& vehicle, bool needLimit, float maxAddSpeed, float ratio, SpeedBeltMode mode, float ratio2)
        : SpecialCarControlPackBase(vehicle), isSpeedUpNeedMaxSpeedLimit(needLimit), maxAddSpeed(maxAddSpeed),
          accelerationRatio(ratio), beltMode(mode), speedAccelerationRatio2(ratio2) {}
    SpecialCarControlType controlType() const override { return SpecialCarControlType::Speed; }
    void OnStay(const engine::Collider& collider) override;

    bool isSpeedUpNeedMaxSpeedLimit;
    // Target speed for SpeedGap and the cut-off when the limit is on; a negative value is replaced
    // on the first matching OnStay.
    float maxAddSpeed;
    // Multiplies the speed gap in SpeedGap and is multiplied by 20 in Absolute; SpeedRatio ignores
    // it.
    float accelerationRatio;
    SpeedBeltMode beltMode;
    // Read in SpeedRatio mode alone.
    float speedAccelerationRatio2;
};

// Acts on a vehicle above a speed cap and flags the slowdown on its controller.
class SlowDownPack : public SpecialCarControlPackBase {
public:
    SlowDownPack(CarForSelect& vehicle, float maxSpeed, float ratio, SpeedBeltMode mode)
        : SpecialCarControlPackBase(vehicle), SlowDownMaxSpeed(maxSpeed), SlowDownRatio(ratio), beltMode(mode) {}
    SpecialCarControlType controlType() const override { return SpecialCarControlType::SlowDown; }
    void OnStay(const engine::Collider& collider) override;

    float SlowDownMaxSpeed;
    // Signed: a negative ratio pushes against the direction of travel.
    float SlowDownRatio;
    SpeedBeltMode beltMode;
};

// Holds the vehicle's constant down force at a minimum while it is inside.
class ExtraDownForcePack : public SpecialCarControlPackBase {
public:
    ExtraDownForcePack(CarForSelect& vehicle, float force);
    SpecialCarControlType controlType() const override { return SpecialCarControlType::DownForce; }
    void OnStay(const engine::Collider& collider) override;
    void OnExit(const engine::Collider& collider) override;

    float extraDownForce;

private:
    float before_ = 0;  // the vehicle's own, given back on leaving
};

// Either removes gravity or adds to it, as the sign of `extraGravity` decides.
class GravityControlPack : public SpecialCarControlPackBase {
public:
    GravityControlPack(CarForSelect& vehicle, float gravity) : SpecialCarControlPackBase(vehicle), extraGravity(gravity) {}
    SpecialCarControlType controlType() const override { return SpecialCarControlType::GravityControl; }
    void OnStay(const engine::Collider& collider) override;
    void OnExit(const engine::Collider& collider) override;

    float extraGravity;
};

// Feeds one vehicle's body control from both the frame and the physics callback.
class OffGroundBodyControlPack : public SpecialCarControlPackBase {
public:
    OffGroundBodyControlPack(CarForSelect& vehicle, float offGroundTime, bool zeroVertical, float ratio);
    SpecialCarControlType controlType() const override { return SpecialCarControlType::OffGroundBodyControl; }
    void OnUpdate() override;
    void OnFixedUpdate() override;

    // Keeps its state between calls, so each pack needs its own.
    CarBodyControl body;
    float offGroundTime;
    float bodyControlForceRatio;
    bool isBeginControlMakeYVelocityZero;
};

// Presses chosen wheels down for a limited time after entry; leaving early ends it, as the pack is
// dropped.
class WheelExtraForcePack : public SpecialCarControlPackBase {
public:
    WheelExtraForcePack(CarForSelect& vehicle, SelectWheelToAddForce wheels, float force, float seconds)
        : SpecialCarControlPackBase(vehicle), selectWheel(wheels), wheelExtraForce(force), wheelExtraTime(seconds) {}
    SpecialCarControlType controlType() const override { return SpecialCarControlType::WheelAddExtraForce; }
    void OnFixedUpdate() override;

    SelectWheelToAddForce selectWheel;
    float wheelExtraForce;
    // Seconds left, counted down in place; once below zero the pack stays idle until the vehicle
    // enters again and gets a new one.
    float wheelExtraTime;
};
