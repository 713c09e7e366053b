#pragma once

#include <cstdint>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

// The engine's seedable random numbers (xorshift128). Same seed, same sequence; Runtime::Reset seeds 0.
class Random {
public:
    static void InitState(int seed);

    // In [min, max), or min when max <= min.
    static int Range(int min, int max);
    // In [min, max], both ends included.
    static float Range(float min, float max);
    static float value();  // in [0, 1]
    static Vector3 insideUnitSphere();
    static Vector2 insideUnitCircle();
    static Vector3 onUnitSphere();
    static Quaternion rotation();

    struct State {
        std::uint32_t x, y, z, w;
    };
    static State state();
    static void SetState(State s);

private:
    static std::uint32_t Next();
};

}  // namespace engine
