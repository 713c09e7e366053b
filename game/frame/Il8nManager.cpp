/*
 * Chooses the display language at start-up and announces later changes. Init takes the device
 * language first and lets a saved choice override it.
 */
#include "game/frame/Il8nManager.h"

#include <utility>

#include "engine/platform/DeviceInfo.h"
#include "engine/storage/Prefs.h"
#include "game/frame/EventCenter.h"
#include "game/frame/EventCode.h"

void Il8nManager::Init() {
    currentCountry = FromSystemLanguage(engine::DeviceInfo::SystemLanguage());
    if (engine::EncryptedPrefs::HasKey(Il8nCountrySaveKey)) {
        currentCountry = engine::EncryptedPrefs::GetEnum(Il8nCountrySaveKey, currentCountry);
    }
}

void Il8nManager::ChangeIl8nTyp(Il8nCountry country, bool saveToLocal) {
    if (country == currentCountry) return;
    // The new value is stored, and saved if asked, before the event goes out, so a listener that
    // reads currentCountry sees the new language.
    currentCountry = country;
    if (saveToLocal) engine::EncryptedPrefs::SetEnum(Il8nCountrySaveKey, country);
    EventCenter::SendEvent(this, EventCode::Il8n_Change, country);
}

Il8nCountry Il8nManager::FromSystemLanguage(std::string_view language) {
    static constexpr std::pair<std::string_view, Il8nCountry> prefixes[] = {
        {"zh", Il8nCountry::Chinese},    {"en", Il8nCountry::English},    {"ru", Il8nCountry::Russian},
        {"th", Il8nCountry::Thai},       {"es", Il8nCountry::Spanish},    {"vi", Il8nCountry::Vietnamese},
        {"pt", Il8nCountry::Portuguese}, {"it", Il8nCountry::Italian},    {"fr", Il8nCountry::French},
        {"de", Il8nCountry::German},     {"tr", Il8nCountry::Turkish},
    };
    for (const auto& [prefix, country] : prefixes) {
        // Only the first two characters count, case-sensitively: "zh-Hans" matches "zh". Empty,
        // shorter or unlisted codes fall through to English.
        if (language.substr(0, 2) == prefix) return country;
    }
    return Il8nCountry::English;
}
