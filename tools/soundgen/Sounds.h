#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace soundgen {

// The samples (mono, Rate Hz) of the sound with that resource path, such as "Sound/SoundEffect/nos";
// empty when there is no recipe for it.
std::vector<std::int16_t> Make(std::string_view path);

}  // namespace soundgen
