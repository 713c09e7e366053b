#pragma once

#include <cstdint>

namespace engine::detail {

// The random numbers of shakes and text scrambles: a stream of their own, so they leave the game's random
// sequence alone, seeded the same on every run.
class TweenRandom {
public:
    // In [min, max).
    static float Range(float min, float max);
    static int Range(int min, int max);
    static void Reset();

private:
    static std::uint32_t Next();
};

}  // namespace engine::detail
