/*
 * Stores settings as text in layers and resolves them at lookup, converting to a number, switch or
 * list on each read. Load fills the command line layer first and then reads the settings file,
 * whose path may itself be a setting. The typed getters go through Find, so precedence is decided
 * in one place. Whatever changes a layer also raises a counter that readers use to validate cached
 * values. The state has no lock, so changes must not overlap with reads on other threads.
 */
#include "engine/platform/Settings.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/JsonText.h"

namespace engine {
namespace {

// The layers stay apart, so precedence does not depend on which was filled first. std::less<> lets
// Find search with a string_view without building a string.
struct SettingsState {
    std::map<std::string, std::string, std::less<>> overrides;
    std::map<std::string, std::string, std::less<>> commandLine;
    std::map<std::string, std::string, std::less<>> file;
    std::vector<std::string> positional;
};

SettingsState& State() {
    static SettingsState state;
    return state;
}

// Kept outside SettingsState so that Reset does not rewind it; a rewound counter could match a
// stamp that a reader still holds.
std::uint64_t changes = 0;

// "screen-width" becomes "STUNT_RACE_SCREEN_WIDTH". A dot also turns into an underscore, so "a-b"
// and "a.b" share one variable. The cast to unsigned char is needed because toupper is undefined
// for negative values.
std::string EnvName(std::string_view key) {
    std::string name = "STUNT_RACE_";
    for (char c : key) name += c == '-' || c == '.' ? '_' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name;
}

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

}  // namespace

// Adds to what is already stored: a repeated option replaces the earlier value, and positional
// arguments accumulate until Reset.
void Settings::Load(int argc, const char* const* argv) {
    ++changes;
    SettingsState& s = State();
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // A lone "--" and single-dash arguments such as "-x" count as positional; options after
        // them are still parsed.
        if (arg.rfind("--", 0) != 0 || arg.size() == 2) {
            s.positional.push_back(arg);
            continue;
        }
        std::string body = arg.substr(2);
        auto eq = body.find('=');
        // Splits at the first '=', so "--a=b=c" stores "b=c" under "a", and "--a=" stores an empty
        // value.
        if (eq != std::string::npos) {
            s.commandLine[body.substr(0, eq)] = body.substr(eq + 1);
        } else if (i + 1 < argc && std::string_view(argv[i + 1]).rfind("--", 0) != 0) {
            s.commandLine[body] = argv[++i];
        } else {
            s.commandLine[body] = "true";
        }
    }
    // Must follow the loop, since "--settings" may have just been stored.
    if (auto path = Find("settings")) {
        LoadFile(*path);
    } else {
        LoadFile((DataFolder::Path() / "settings.json").string());
    }
}

void Settings::LoadFile(const std::string& path) {
    std::ifstream in(path);
    // The file is optional: when it cannot be opened nothing is logged and the change stamp stays
    // as it was.
    if (!in) return;
    // This text survives when the document parses but is, say, an array; a parse failure replaces
    // it with the parser's message.
    std::string error = "not an object";
    const std::optional<nlohmann::json> doc = JsonText::TryParse(JsonText::ReadAll(in), error);
    if (!doc || !doc->is_object()) {
        Log::ErrorF("Settings file {0} is not a JSON object ({1}); ignored", path, error);
        return;
    }
    ++changes;
    for (auto& [key, value] : doc->items()) {
        // Strings are stored without their quotes and other values as JSON text, so 1920 becomes
        // "1920" and true becomes "true", the same forms the command line gives. Keys from an
        // earlier file stay unless this one repeats them.
        State().file[key] = value.is_string() ? value.get<std::string>() : value.dump();
    }
}

void Settings::Reset() {
    ++changes;
    State() = SettingsState{};
}

void Settings::Set(std::string_view key, std::string value) {
    ++changes;
    State().overrides[std::string(key)] = std::move(value);
}

// A value that is present but empty still counts as found and hides the lower layers, for example
// an environment variable set to nothing. The result is a copy, unaffected by later changes.
std::optional<std::string> Settings::Find(std::string_view key) {
    SettingsState& s = State();
    if (auto it = s.overrides.find(key); it != s.overrides.end()) return it->second;
    if (auto it = s.commandLine.find(key); it != s.commandLine.end()) return it->second;
    if (const char* env = std::getenv(EnvName(key).c_str())) return std::string(env);
    if (auto it = s.file.find(key); it != s.file.end()) return it->second;
    return std::nullopt;
}

bool Settings::Has(std::string_view key) { return Find(key).has_value(); }

std::string Settings::Get(std::string_view key, std::string_view fallback) {
    auto v = Find(key);
    return v ? *v : std::string(fallback);
}

namespace {

// A setting's whole text as a number of type T between `low` and `high` (`parse` is the strto* function), or
// the fallback with a warning naming the setting when the text is no such number (NaN and infinities
// included) or lies outside the range.
template <class T, class Parse>
T ParseNumber(std::string_view key, T fallback, const char* kind, Parse parse, T low = std::numeric_limits<T>::lowest(),
              T high = std::numeric_limits<T>::max()) {
    auto v = Settings::Find(key);
    if (!v) return fallback;
    char* end = nullptr;
    // The strto* functions set errno on a range error but do not clear it on success, so an old
    // error would be mistaken for a new one.
    errno = 0;
    const auto n = parse(v->c_str(), &end);
    // "nan" and "inf" are texts strtof reads; an overflow to infinity is a range error below.
    bool finite = true;
    // "1e99" overflows a float to infinity with ERANGE and passes here, to be reported as out of
    // range below. "inf" leaves errno at 0 and is refused as not a number.
    if constexpr (std::is_floating_point_v<decltype(n)>) finite = std::isfinite(n) || errno == ERANGE;
    // The whole text must be consumed: "12px" stops at 'p', "1.5" stops at the dot when an integer
    // is wanted, and empty text moves nothing.
    if (end == v->c_str() || *end != '\0' || !finite) {
        Log::WarningF("Setting {0}={1} is not {2}; using {3}", key, *v, kind, fallback);
        return fallback;
    }
    // Underflow to a tiny float is still a usable value; overflow and integers too wide for T are not.
    bool tooLarge = errno == ERANGE && std::is_integral_v<T>;
    if constexpr (std::is_floating_point_v<decltype(n)>) tooLarge = tooLarge || (errno == ERANGE && std::isinf(n));
    // For an int, n is still a long long here, so 3000000000 is compared in full and refused
    // before the cast could narrow it.
    if (tooLarge || n < low || n > high) {
        Log::WarningF("Setting {0}={1} is out of range {2}..{3}; using {4}", key, *v, low, high, fallback);
        return fallback;
    }
    return static_cast<T>(n);
}

// Fixing base 10 makes "010" ten rather than an octal eight, and "0x10" is refused at the 'x'.
long long ParseInteger(const char* s, char** end) { return std::strtoll(s, end, 10); }

}  // namespace

int Settings::GetInt(std::string_view key, int fallback) {
    return ParseNumber(key, fallback, "an integer", ParseInteger);
}

// The limits are inclusive and apply to the setting's value; the fallback is returned without
// being checked against them.
int Settings::GetInt(std::string_view key, int fallback, int low, int high) {
    return ParseNumber(key, fallback, "an integer", ParseInteger, low, high);
}

long long Settings::GetInt64(std::string_view key, long long fallback) {
    return ParseNumber(key, fallback, "an integer", ParseInteger);
}

float Settings::GetFloat(std::string_view key, float fallback) {
    return ParseNumber(key, fallback, "a number", [](const char* s, char** end) { return std::strtof(s, end); });
}

// Case does not matter. Other text, the empty string included, gives the fallback and a warning.
bool Settings::GetBool(std::string_view key, bool fallback) {
    auto v = Find(key);
    if (!v) return fallback;
    std::string s = Lower(*v);
    if (s == "1" || s == "true" || s == "yes" || s == "on") return true;
    if (s == "0" || s == "false" || s == "no" || s == "off") return false;
    Log::WarningF("Setting {0}={1} is not a switch; using {2}", key, *v, fallback);
    return fallback;
}

// Spaces are dropped even inside an item and empty items are skipped: "a b, ,c" gives "ab" and
// "c". A setting that is present but empty gives an empty list, not the fallback.
std::vector<std::string> Settings::GetList(std::string_view key, const std::vector<std::string>& fallback) {
    auto v = Find(key);
    if (!v) return fallback;
    std::vector<std::string> out;
    std::string item;
    for (char c : *v) {
        if (c == ',') {
            if (!item.empty()) out.push_back(item);
            item.clear();
        } else if (c != ' ') {
            item += c;
        }
    }
    if (!item.empty()) out.push_back(item);
    return out;
}

const std::vector<std::string>& Settings::Positional() { return State().positional; }

std::uint64_t Settings::changeStamp() { return changes; }

}  // namespace engine
