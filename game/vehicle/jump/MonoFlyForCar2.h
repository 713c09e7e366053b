#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/spline/SplineComputer.h"

// The jump of a route stretch: what the route and the driving manager read of it. The flight itself is the
// jump's own work.
class MonoFlyForCar2 : public engine::Component {
public:
    // The player's vehicle is in this jump's flight.
    bool isPlayerFlying = false;
    // The spline the jump lays out for the player's vehicle.
    engine::Ref<engine::SplineComputer> playerSpline;
};
