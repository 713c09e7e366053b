#pragma once

#include <cstdint>
#include <string>

// Where a patch advert sits: centred, at the bottom, or in a rectangle the caller gives.
enum class PatchAdType : std::int32_t { Center = 0, Bottom = 1, Custom = 2 };

inline std::string ToString(PatchAdType type) {
    switch (type) {
        case PatchAdType::Center: return "Center";
        case PatchAdType::Bottom: return "Bottom";
        case PatchAdType::Custom: return "Custom";
    }
    return std::to_string(static_cast<int>(type));
}
