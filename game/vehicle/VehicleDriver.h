#pragma once

#include "engine/math/Vector2.h"

namespace engine {
class Transform;
}

// What drives a vehicle, as a kart takes a controller: the player's touch pad, an opponent's driver or the
// autoplay finger. The vehicle asks its driver every physics step; no driver writes into the vehicle.
class VehicleDriver {
public:
    virtual ~VehicleDriver() = default;
    // On or off: 0 or 1.
    virtual float ThrottleInput() const = 0;
    // Where across the road to go: -1 the left edge, 1 the right edge.
    virtual float DragPointRatio() const = 0;

    // An opponent's own route: the point of its spline nearest to it, the point it heads for (the target
    // positioner) and that target's lateral offset in metres. The player's route is the driving manager's.
    virtual engine::Transform* RoutePoint() const { return nullptr; }
    virtual engine::Transform* TargetPoint() const { return nullptr; }
    virtual float LateralOffset() const { return 0; }
    // The (left, right) extent of the road under the opponent, for its edge push-back.
    virtual engine::Vector2 RoadWidth() const { return {-1, 1}; }
    virtual bool IsFinish() const { return false; }
    virtual float Progress() const { return 0; }
    // False while the opponent is held (finished, or being put back on the road).
    virtual bool IsAllowRun() const { return true; }
    // The vehicle crossed the finish line.
    virtual void SetFinish() {}
    // The opponent's drive multiplier.
    virtual float SpeedMultiplier() const { return 100; }
};
