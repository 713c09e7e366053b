/*
 * Turns trigger contacts into a forward push and into hooks for derived belts. Colliders that
 * RacerOf maps to no vehicle are dropped, and entry and exit go straight to their hook. A stay
 * first adds the push, as an acceleration so that mass plays no part, and then calls OnCarStay
 * even when no push was due.
 */
#include "game/world/belts/MonoSpeedBelt.h"

#include "engine/physics/Rigidbody.h"
#include "game/vehicle/BikeControl.h"
#include "game/vehicle/BikeControlManager.h"
#include "game/vehicle/CarForSelect.h"
#include "game/world/RaceVehicle.h"

// SpeedGap fades as the vehicle nears the limit: with limit 100 and ratio 10 it gives 400 at 60
// km/h and 100 at 90. Absolute ignores the speed.
float MonoSpeedBelt::Push(SpeedBeltMode mode, float maxAddSpeed, float accelerationRatio, float speed) {
    switch (mode) {
    case SpeedBeltMode::Absolute: return accelerationRatio * 10;
    case SpeedBeltMode::SpeedGap: return (maxAddSpeed - speed) * accelerationRatio;
    case SpeedBeltMode::SpeedRatio: return 0;
    }
    return 0;
}

void MonoSpeedBelt::OnTriggerEnter(engine::Collider& other) {
    if (CarForSelect* car = RacerOf(other)) OnCarEnter(*car);
}

void MonoSpeedBelt::OnTriggerStay(engine::Collider& other) {
    CarForSelect* car = RacerOf(other);
    if (!car || !car->isCarColliderEnable) return;
    // Being below maxAddSpeed keeps the gap positive, so a SpeedGap belt does not brake a faster
    // vehicle.
    BikeControl* control = car->bikeControl();
    // Every vehicle is pushed while the player holds on: the belts follow the player's finger.
    if (control && control->speed < maxAddSpeed && BikeControlManager::I()->ThrottleValue() > 0.02f &&
        control->isGrounded) {
        if (engine::Rigidbody* body = control->myRigidbody())
            body->AddRelativeForce(engine::Vector3::forward() * Push(beltMode, maxAddSpeed, accelerationRatio, control->speed),
                                   engine::ForceMode::Acceleration);
    }
    OnCarStay(*car);
}

void MonoSpeedBelt::OnTriggerExit(engine::Collider& other) {
    if (CarForSelect* car = RacerOf(other)) OnCarExit(*car);
}
