/*
 * Sets an unreadable saved value aside before logging, because the message has to name the backup
 * key that SetAside returns.
 */
#include "game/frame/utilities/TotalExtend.h"

#include "engine/core/Log.h"

std::string TotalExtend::SetAsideUnreadable(std::string_view key, std::string_view reason) {
    const std::string backup = engine::EncryptedPrefs::SetAside(key);
    engine::Log::ErrorF("The saved record \"{0}\" cannot be read ({1}); the default is used and the stored value "
                        "was kept under \"{2}\"",
                        key, reason, backup);
    return backup;
}
