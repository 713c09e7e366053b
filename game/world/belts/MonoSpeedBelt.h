#pragma once

#include "engine/core/Component.h"
#include "engine/physics/Collider.h"
#include "game/world/belts/SpeedBeltMode.h"

class CarForSelect;

// A stretch of road that pushes every grounded race vehicle on it up to its speed while the player holds on.
class MonoSpeedBelt : public engine::Component {
public:
    float maxAddSpeed = 100;  // km/h
    float accelerationRatio = 10;
    SpeedBeltMode beltMode = SpeedBeltMode::SpeedGap;

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    // The push of a belt of `mode` on a vehicle at `speed` km/h, as acceleration along its forward.
    static float Push(SpeedBeltMode mode, float maxAddSpeed, float accelerationRatio, float speed);

protected:
    virtual void OnCarEnter(CarForSelect&) {}
    virtual void OnCarStay(CarForSelect&) {}
    virtual void OnCarExit(CarForSelect&) {}
};

// Marks where the level tooling laid belts; nothing at run time.
class MonoSpeedBeltCreator : public engine::Component {};
