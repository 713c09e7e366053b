#include "game/frame/utilities/TotalExtend.h"

#include "engine/core/Log.h"

std::string TotalExtend::SetAsideUnreadable(std::string_view key, std::string_view reason) {
    std::string backup;
    for (int n = 1;; ++n) {
        backup = std::string(key) + ".unreadable-" + std::to_string(n);
        if (!engine::EncryptedPrefs::HasKey(backup)) break;
    }
    engine::EncryptedPrefs::MoveKey(key, backup);
    engine::Log::ErrorF("The saved record \"{0}\" cannot be read ({1}); the default is used and the stored value "
                        "was kept under \"{2}\"",
                        key, reason, backup);
    return backup;
}
