/*
 * Picks the data folder once and hands out the remembered path until Reset clears it, so later
 * changes to the setting or the environment go unseen meanwhile.
 */
#include "engine/platform/DataFolder.h"

#include <cstdlib>
#include <optional>

#include "engine/core/Log.h"
#include "engine/platform/Settings.h"

namespace engine {
namespace {

std::optional<std::filesystem::path>& Cached() {
    static std::optional<std::filesystem::path> path;
    return path;
}

std::filesystem::path Resolve() {
    if (auto dir = Settings::Find("data-dir")) return *dir;
    // An empty variable counts as unset, since joining it would give a path relative to the
    // working directory.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "stunt-race";
    if (const char* home = std::getenv("HOME"); home && *home) {
        return std::filesystem::path(home) / ".local" / "share" / "stunt-race";
    }
    return std::filesystem::current_path() / "stunt-race-data";
}

}  // namespace

std::filesystem::path DataFolder::Path() {
    auto& cached = Cached();
    if (!cached) {
        cached = Resolve();
        // With an error code a failure doesn't throw: the path stays cached and is returned all
        // the same.
        std::error_code ec;
        std::filesystem::create_directories(*cached, ec);
        if (ec) Log::ErrorF("Cannot create the data folder {0}: {1}", cached->string(), ec.message());
    }
    return *cached;
}

void DataFolder::Reset() { Cached().reset(); }

}  // namespace engine
