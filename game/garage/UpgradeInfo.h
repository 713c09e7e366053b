#pragma once

#include <vector>

// One row of a vehicle's upgrade table: what the vehicle is at one star and level, and what the next level
// of each attribute costs from here.
struct UpgradeInfo {
    int Stars = 0;  // 1 to 3
    int Level = 0;  // star 1 counts from 0 (the row a new record starts on), stars 2 and 3 from 1
    float MaxSpeed = 0;  // authored only: the race takes its top speed from MaxSpeedScore
    std::vector<float> GearSpeedArray;     // up-shift speed of each gear, km/h; at least five
    std::vector<float> AccelerationArray;  // acceleration of each gear; at least five
    float ControlSmoothTime = 0;           // authored only
    int MaxSpeedScore = 0;                 // top speed, km/h
    int AccelerationScore = 0;
    int ControlScore = 0;
    int UpgradeEngineCurrency = 0;  // gold to raise top speed from this row
    int UpgradeAccelerationCurrency = 0;
    int UpgradeControlCurrency = 0;
};
