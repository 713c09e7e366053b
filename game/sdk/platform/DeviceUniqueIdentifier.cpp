/*
 * Returns the stored identifier, or generates and stores a new one.
 */
#include "game/sdk/platform/DeviceUniqueIdentifier.h"

#include <random>

#include "engine/storage/Prefs.h"

std::string DeviceUniqueIdentifier::Get() {
    std::string id = engine::PlayerPrefs::GetString(SaveKey);
    // Only the length is checked; stored text of another length, including none, is replaced by a
    // new identifier.
    if (id.size() == 32) return id;
    static constexpr char digits[] = "0123456789abcdef";
    std::random_device random;
    id.clear();
    for (int i = 0; i < 32; ++i) id += digits[random() % 16];
    engine::PlayerPrefs::SetString(SaveKey, id);
    return id;
}
