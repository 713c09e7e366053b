/*
 * Two banner positions and their text, where anything but Top reads "Bottom".
 */
#pragma once

#include <cstdint>

enum class BannerType : std::int32_t { Bottom = 0, Top = 1 };

inline const char* ToString(BannerType type) { return type == BannerType::Top ? "Top" : "Bottom"; }
