/*
 * Draws everything from one process-wide four-word state: Next advances it, value and Range scale
 * its output, and the shape functions build on those. Adding or removing a draw shifts every later
 * result for a given seed.
 */
#include "engine/core/Random.h"

#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/math/Mathf.h"

namespace engine {
namespace {

// Spreads the seed over the four words (the usual Mersenne Twister initialisation multiplier).
Random::State FromSeed(int seed) {
    Random::State s;
    s.x = static_cast<std::uint32_t>(seed);
    // The + 1 keeps seed 0 from giving four zero words, from which Next would return 0 forever; it
    // gives 0, 1, 1812433254 and so on.
    s.y = s.x * 1812433253u + 1u;
    s.z = s.y * 1812433253u + 1u;
    s.w = s.z * 1812433253u + 1u;
    return s;
}

Random::State& Current() {
    static Random::State s = [] {
        Runtime::OnReset([] { Random::InitState(0); });
        return FromSeed(0);
    }();
    return s;
}

}  // namespace

void Random::InitState(int seed) { Current() = FromSeed(seed); }

std::uint32_t Random::Next() {
    State& s = Current();
    std::uint32_t t = s.x ^ (s.x << 11);
    s.x = s.y;
    s.y = s.z;
    s.z = s.w;
    s.w = s.w ^ (s.w >> 19) ^ t ^ (t >> 8);
    return s.w;
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    // Taken in 64 bits because the full int range spans 4294967295. For Range(3, 7) the span is 4,
    // and a draw of 10 gives 3 + 10 % 4 = 5.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    return static_cast<int>(min + static_cast<std::int64_t>(Next() % span));
}

float Random::value() { return static_cast<float>(Next() & 0x7FFFFFu) / static_cast<float>(0x7FFFFFu); }

float Random::Range(float min, float max) { return min + (max - min) * value(); }

Vector3 Random::onUnitSphere() {
    // Uniform on the sphere: uniform height, uniform angle around it.
    const float z = Range(-1.0f, 1.0f);
    const float angle = Range(0.0f, 2.0f * Mathf::PI);
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {r * std::cos(angle), r * std::sin(angle), z};
}

// Volume grows with the cube of the radius, so the cube root spreads points evenly: 0.125 becomes
// radius 0.5.
Vector3 Random::insideUnitSphere() { return onUnitSphere() * std::cbrt(value()); }

Vector2 Random::insideUnitCircle() {
    const float angle = Range(0.0f, 2.0f * Mathf::PI);
    const float r = std::sqrt(value());
    return {r * std::cos(angle), r * std::sin(angle)};
}

Quaternion Random::rotation() {
    // Uniform over rotations: three uniform numbers mapped onto the unit 4-sphere.
    const float u1 = value();
    const float u2 = Range(0.0f, 2.0f * Mathf::PI);
    const float u3 = Range(0.0f, 2.0f * Mathf::PI);
    const float a = std::sqrt(1.0f - u1);
    const float b = std::sqrt(u1);
    // The squares of a and b add up to 1, so normalizing only removes rounding error.
    return Quaternion(a * std::sin(u2), a * std::cos(u2), b * std::sin(u3), b * std::cos(u3)).normalized();
}

Random::State Random::state() { return Current(); }

void Random::SetState(State s) { Current() = s; }

}  // namespace engine
