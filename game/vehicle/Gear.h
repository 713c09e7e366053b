#pragma once

// One gear of the box: its torque ratio and the speed (km/h) at which the box shifts up out of it.
struct Gear {
    float maxRatio = 0;
    float maxSpeed = 0;
    void SetGear(float ratio, float speed) {
        maxRatio = ratio;
        maxSpeed = speed;
    }
};
