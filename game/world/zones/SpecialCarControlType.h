#pragma once

#include <cstdint>

// What a control zone does to the vehicles inside it; flags, several at once.
enum class SpecialCarControlType : std::int32_t {
    None = 0,
    Speed = 2,
    DownForce = 4,
    OffGroundBodyControl = 8,
    SlowDown = 16,
    GravityControl = 32,
    ChangeKvcSoundEffectState = 64,
    OffGroundBodyControl_V2 = 128,
    WheelAddExtraForce = 256,
    MidAirBodyControl = 512,
    Bloom = 1024,
    ALL = 2046,
};

inline bool HasFlag(SpecialCarControlType set, SpecialCarControlType flag) {
    return (static_cast<std::int32_t>(set) & static_cast<std::int32_t>(flag)) != 0;
}
inline SpecialCarControlType operator|(SpecialCarControlType a, SpecialCarControlType b) {
    return static_cast<SpecialCarControlType>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}

// The wheels a zone pushes down.
enum class SelectWheelToAddForce : std::int32_t { FrontLeft = 2, FrontRight = 4, RearLeft = 8, RearRight = 16, All = 30 };
