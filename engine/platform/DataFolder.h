#pragma once

#include <filesystem>

namespace engine {

// The folder the game keeps its saves and files in: the "data-dir" setting, else
// $XDG_DATA_HOME/stunt-race, else ~/.local/share/stunt-race. Created on first use.
class DataFolder {
public:
    static std::filesystem::path Path();
    // Forgets the cached folder, so a test that changes "data-dir" gets the new one.
    static void Reset();
};

}  // namespace engine
