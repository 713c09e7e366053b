#pragma once

// How an opponent treats the player: which rays it casts, and whether it rams.
enum class CollisionStrategyType { AvoidRear = 0, AvoidFront = 1, Normal = 2, Impact = 3 };
