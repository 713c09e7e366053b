#include "game/sdk/services/UploadEventTlmEnum.h"

#include <array>

std::string ToString(UploadEventTlmEnum kind) {
    static constexpr std::array<const char*, 9> names = {
        "UE", "obtain", "consume", "startAPP_loading", "game_play_loading", "user_state", "level", "refit", "iap"};
    const int value = static_cast<int>(kind);
    if (value >= 0 && value < static_cast<int>(names.size())) return names[static_cast<std::size_t>(value)];
    return std::to_string(value);
}
