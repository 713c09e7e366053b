#pragma once

namespace engine {

// What a curve or clip does outside its key range. Once, Clamp, ClampForever and Default all hold the end value
// on a curve; the values follow the authoring tool's numbering, so content can store them as numbers.
enum class WrapMode {
    Default = 0,
    Once = 1,
    Clamp = 1,
    Loop = 2,
    PingPong = 4,
    ClampForever = 8,
};

}  // namespace engine
