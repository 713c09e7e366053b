#pragma once

// What an opponent's avoidance ray met.
enum class HitTargetType { None = 0, Wall = 1, Player = 2, Trap = 3, AI = 4 };
