#pragma once

// The device tier that selects level variants, effects and render scale.
enum class FpsLevel : int { Low = 0, Mid = 1, High = 2, Best = 3 };
