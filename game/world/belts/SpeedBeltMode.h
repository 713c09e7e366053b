#pragma once

// How a belt's push grows: with the gap to its speed, fixed, or (for the zones) with the speed.
enum class SpeedBeltMode { SpeedGap = 0, Absolute = 1, SpeedRatio = 2 };

// A belt's place in its group.
enum class HugeRoundType { Mid = 0, Begin = 1, End = 2 };
