#pragma once

#include <cstdint>

#include "engine/math/Color.h"

namespace engine {

// Colour as four bytes.
struct Color32 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;

    constexpr Color32() = default;
    constexpr Color32(std::uint8_t r_, std::uint8_t g_, std::uint8_t b_, std::uint8_t a_) : r(r_), g(g_), b(b_), a(a_) {}
    // Each channel clamped to 0..1 and rounded to the nearest byte, so 0.5 becomes 128.
    explicit Color32(const Color& c);

    friend constexpr bool operator==(Color32 x, Color32 y) = default;
};

}  // namespace engine
