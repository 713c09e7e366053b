/*
 * Names a build stage by using its value as an index, so 3 gives "RC" while 5 gives "5".
 */
#include "game/sdk/binding/BuildType.h"

#include <array>

std::string ToString(BuildType type) {
    static constexpr std::array<const char*, 5> names = {"Base", "Alpha", "Beta", "RC", "Release"};
    const int value = static_cast<int>(type);
    if (value >= 0 && value < static_cast<int>(names.size())) return names[static_cast<std::size_t>(value)];
    return std::to_string(value);
}
