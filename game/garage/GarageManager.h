#pragma once

#include "game/frame/managers/AbsManager.h"

// The owned vehicles and the selected one. Stands in for the subsystem's manager until it is built: the start-up initialises it in order.
class GarageManager : public AbsManagerSingleton<GarageManager> {
public:
    void Init() override {}

    // Bar fills of the attribute bars from score plus modification points; not clamped, so a vehicle
    // beyond the usual range overflows its bar.
    static float CalMaxSpeedValue(float x) { return (x - 210) / 160; }
    static float CalAccelerationValue(float x) { return (x - 80) / 60; }
    static float CalOperationValue(float x) { return (x - 120) / 250; }
};
