#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "game/frame/sound/KvcAudioSourceTurnUpOrDownState.h"
#include "game/world/belts/SpeedBeltMode.h"
#include "game/world/zones/SpecialCarControlPack.h"
#include "game/world/zones/SpecialCarControlType.h"

class CarForSelect;

// A volume that changes how the vehicles inside behave: pushes, slows, presses down, changes gravity, turns
// the engines' sound down, rights a spinning vehicle, lights the bloom. Each vehicle gets its packs on
// entering; they act while it stays and undo their effect when it leaves.
class MonoSpecialCarControlTrigger : public engine::Component {
public:
    SpecialCarControlType controlType = SpecialCarControlType::None;
    bool isSpeedUpNeedMaxSpeedLimit = false;
    float maxAddSpeed = 120;
    float accelerationRatio = 10;
    SpeedBeltMode beltMode = SpeedBeltMode::SpeedGap;
    bool isNeedToShowBloomEffect = true;
    float SpeedAccelerationRatio2 = 0.75f;
    int DownForce = 0;
    float gravityControl = 0;
    float bodyControlForceRatio = 120;
    bool isBeginControlMakeYVelocityZero = true;
    float offGroundTime = 0.3f;
    float SlowDownMaxSpeed = 120;
    float SlowDownRatio = 5;
    SpeedBeltMode SlowDownBeltMode = SpeedBeltMode::SpeedGap;
    KvcAudioSourceTurnUpOrDownState kvcAudioSourceTurnUpOrDownState = KvcAudioSourceTurnUpOrDownState::TurnDown;
    SelectWheelToAddForce SelectWheel = static_cast<SelectWheelToAddForce>(0);
    float WheelExtraForce = 500;
    float WheelExtraTime = 1.5f;
    float forceMidAirBodyControl = 3;

    std::map<std::string, engine::Ref<CarForSelect>> carDic;
    std::map<std::string, std::vector<std::shared_ptr<SpecialCarControlPackBase>>> controlDic;

    // The race vehicle named `carName`, remembered; whether it is the player's.
    CarForSelect* GetCarByName(const std::string& carName, bool& isPlayer);
    void AddToControlDic(std::shared_ptr<SpecialCarControlPackBase> pack);
    // The righting torque about the body's z axis for a spin of `w` (radians per second).
    static float MidAirTorque(float w, float force);

    void Awake() override;
    void Update() override;
    void FixedUpdate() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    CarForSelect* Guard(const engine::Collider& other) const;
};
