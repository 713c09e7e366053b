/*
 * Keeps one integer per name in PlayerPrefs under a key built from KeyFormat, so "abc" is stored
 * at "AdWatch_abc"; an increment reads, adds one and writes back through SetWatchCount, which
 * clamps at 0 and saves.
 */
#include "game/shop/AdWatchSaveManager.h"

#include <algorithm>
#include <fmt/format.h>

#include "engine/storage/Prefs.h"

namespace {
std::string Key(const std::string& name) { return fmt::format(fmt::runtime(AdWatchSaveManager::KeyFormat), name); }
}  // namespace

int AdWatchSaveManager::GetWatchCount(const std::string& name) { return engine::PlayerPrefs::GetInt(Key(name), 0); }

void AdWatchSaveManager::SetWatchCount(const std::string& name, int count) {
    engine::PlayerPrefs::SetInt(Key(name), std::max(0, count));
    engine::PlayerPrefs::Save();
}

int AdWatchSaveManager::IncrementWatchCount(const std::string& name) {
    const int count = GetWatchCount(name) + 1;
    SetWatchCount(name, count);
    return count;
}
