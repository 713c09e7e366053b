/*
 * Grades analytics events and spells a grade from its number, so Level_7 gives "Level_7" and a
 * cast 12 gives "Level_12".
 */
#pragma once

#include <cstdint>
#include <string>

// The importance of an analytics event, 0 to 10.
enum class EventLevel : std::int32_t {
    Level_0 = 0,
    Level_1 = 1,
    Level_2 = 2,
    Level_3 = 3,
    Level_4 = 4,
    Level_5 = 5,
    Level_6 = 6,
    Level_7 = 7,
    Level_8 = 8,
    Level_9 = 9,
    Level_10 = 10,
};

inline std::string ToString(EventLevel level) { return "Level_" + std::to_string(static_cast<int>(level)); }
