#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Program settings. Lookup order: values set in code (tests), the command line ("--key=value" or
// "--key value"), the environment ("STUNT_RACE_KEY", key upper-cased with '-' as '_'), the settings file
// (a flat JSON object, "settings.json" in the data folder unless "--settings FILE" names one), the default.
class Settings {
public:
    // Reads the command line; arguments that are not "--key" options are kept in Positional().
    static void Load(int argc, const char* const* argv);
    static void LoadFile(const std::string& path);
    static void Reset();

    static void Set(std::string_view key, std::string value);
    static std::optional<std::string> Find(std::string_view key);
    static bool Has(std::string_view key);

    static std::string Get(std::string_view key, std::string_view fallback = {});
    // Numbers: a text that is no number of the kind, NaN, an infinity or a value outside the type (or outside
    // low..high) gives the fallback with a warning naming the setting.
    static int GetInt(std::string_view key, int fallback);
    static int GetInt(std::string_view key, int fallback, int low, int high);
    static long long GetInt64(std::string_view key, long long fallback);
    static float GetFloat(std::string_view key, float fallback);
    // "1", "true", "yes", "on" and a flag given without value are true; "0", "false", "no", "off" false.
    static bool GetBool(std::string_view key, bool fallback);
    static std::vector<std::string> GetList(std::string_view key, const std::vector<std::string>& fallback);

    static const std::vector<std::string>& Positional();

    // Grows with every Load, LoadFile, Reset and Set: a reader asked every frame may keep what it looked up
    // while this stays the same. The environment is taken as fixed once the program runs.
    static std::uint64_t changeStamp();
};

}  // namespace engine
