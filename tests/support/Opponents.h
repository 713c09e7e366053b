#pragma once

#include <memory>

#include "game/vehicle/CarForSelect.h"
#include "game/world/ai/MyAICar.h"
#include "game/world/ai/SO_AIConfig.h"

// An opponent's driver bound to a vehicle already in the scene, with the one table row the tests and the
// benchmarks race (one star, level 1, slowed to 90 % and sped up to 110 %, 2 s behind at its own speed, a top
// speed of 200); `slot` is its place among the racers. The manager keeps the driver.
inline MyAICar& BindOpponent(CarForSelect& car, int aiId, int carId, int slot) {
    AIConfig row;
    row.AiID = aiId;
    row.CarID = carId;
    row.Stars = 1;
    row.Level = 1;
    row.SlowSpeedPercent = 90;
    row.UpSpeedPercent = 110;
    row.BehindSecOriSpeed = 2;
    row.MaxSpeed = 200;
    auto ai = std::make_shared<MyAICar>();
    ai->Init(row, car, slot, false);
    return *ai;
}
