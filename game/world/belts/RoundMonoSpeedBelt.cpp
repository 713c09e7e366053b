/*
 * Passes a vehicle's entry, stay and exit on to the group under the key fixed in Init, and does
 * nothing until Init has run.
 */
#include "game/world/belts/RoundMonoSpeedBelt.h"

#include "game/vehicle/BikeControl.h"
#include "game/vehicle/CarForSelect.h"
#include "game/world/belts/MonoRoundSpeedBeltGroup.h"

std::int32_t RoundMonoSpeedBelt::Init(MonoRoundSpeedBeltGroup& owner) {
    group = &owner;
    SelfInstanceID = GetInstanceID();
    return SelfInstanceID;
}

void RoundMonoSpeedBelt::OnCarEnter(CarForSelect& car) {
    if (!group) return;
    // The group hears of the entry first, while the vehicle still has the down force that the next
    // line overwrites.
    group->OnFirstGetIn(car, SelfInstanceID);
    if (BikeControl* control = car.bikeControl()) control->extraAlwaysDownForce = OverrideDownForce;
}

void RoundMonoSpeedBelt::OnCarStay(CarForSelect& car) {
    if (group) group->OnStay(car, SelfInstanceID);
}

void RoundMonoSpeedBelt::OnCarExit(CarForSelect& car) {
    if (group) group->OnColliderExit(car, SelfInstanceID);
}
