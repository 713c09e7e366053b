#pragma once

#include <optional>
#include <string>

#include "engine/core/HeadlessRunner.h"

// The program's own flags, read from the settings after engine::Settings::Load took the command line
// (every other "--key value" stays a setting for whoever reads it).
struct CommandLine {
    bool help = false;
    engine::HeadlessRunner::Options run;
    std::optional<int> seed;
    std::string scene;
    std::string error;  // non-empty when a flag is malformed

    static CommandLine FromSettings();
    static const char* Usage();
};
