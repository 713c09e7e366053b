#pragma once

#include <cstdint>

#include "game/world/belts/MonoSpeedBelt.h"

class MonoRoundSpeedBeltGroup;

// One belt of a loop's chain: it also presses the vehicle onto the surface and reports to its group.
class RoundMonoSpeedBelt : public MonoSpeedBelt {
public:
    HugeRoundType roundType = HugeRoundType::Mid;
    float OverrideDownForce = 60;

    // Joins `group`; returns the belt's key there.
    std::int32_t Init(MonoRoundSpeedBeltGroup& group);

protected:
    void OnCarEnter(CarForSelect& car) override;
    void OnCarStay(CarForSelect& car) override;
    void OnCarExit(CarForSelect& car) override;

private:
    MonoRoundSpeedBeltGroup* group = nullptr;  // the parent that owns it
    std::int32_t SelfInstanceID = 0;
};
