/*
 * Answers questions about the device from values that were pushed in, from settings and from
 * system files, in that order where a query has more than one source. The pushed values, the root
 * folder and a cached settings screen size share one state behind one mutex. File paths are built
 * from the root under the lock, but the files are read after it is released. The screen getters
 * likewise drop the lock before they turn to the settings. A runtime reset clears the pushed
 * values and makes the cache stale.
 */
#include "engine/platform/DeviceInfo.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <sstream>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Settings.h"

namespace engine {
namespace {

// The settings' change counter starts at 0 and counts up by one, so it does not reach this
// all-ones value in practice and the first lookup misses the cache.
constexpr std::uint64_t NoStamp = ~std::uint64_t{0};

// A size or dpi of 0 or less means that none was reported, and the getters then fall back to the
// settings.
struct DeviceState {
    std::mutex mutex;
    std::filesystem::path root = "/";
    int screenWidth = 0;
    int screenHeight = 0;
    // The settings' screen size as of their change stamp settingsStamp: the canvases ask for it every frame.
    std::uint64_t settingsStamp = NoStamp;
    int settingsWidth = 0;
    int settingsHeight = 0;
    float screenDpi = 0.0f;
    std::string graphicsDevice;
};

// Built on first call, so code that runs during static initialisation can use it whatever the
// order of the source files.
DeviceState& State() {
    static DeviceState s;
    return s;
}

// The comma expression registers the callback during static initialisation; the bool exists to
// give that call a place to run. The cached width and height need no clearing, since NoStamp keeps
// them from being returned.
const bool resetRegistered = (Runtime::OnReset([] {
                                  std::lock_guard lock(State().mutex);
                                  State().root = "/";
                                  State().screenWidth = State().screenHeight = 0;
                                  State().settingsStamp = NoStamp;
                                  State().screenDpi = 0.0f;
                                  State().graphicsDevice.clear();
                              }),
                              true);

// Pass a path without a leading slash: joining an absolute path with operator/ would discard the
// root.
std::filesystem::path Under(const char* path) {
    std::lock_guard lock(State().mutex);
    return State().root / path;
}

// A file that cannot be opened gives empty text, which the callers treat as no value. Draining the
// stream also suits /proc, whose files report a size of 0.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    if (!in) return {};
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The number after the ':' of the first line starting with `key`, or a negative value.
double Field(const std::string& text, std::string_view key) {
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        // The key is matched as a prefix, so padding before the colon does not matter. For
        // "MemTotal:  16384256 kB", strtod skips the blanks, reads 16384256 and stops at the unit.
        if (line.rfind(key, 0) != 0) continue;
        const auto colon = line.find(':');
        if (colon == std::string::npos) continue;
        char* end = nullptr;
        const double value = std::strtod(line.c_str() + colon + 1, &end);
        // An unmoved end pointer means no number followed the colon; the search then goes on with
        // the next line.
        if (end != line.c_str() + colon + 1) return value;
    }
    return -1.0;
}

// The "screen-width" and "screen-height" settings, looked up again only after the settings changed.
std::pair<int, int> SettingsScreen() {
    // The stamp is read before the values. A change in between then leaves an old stamp on newer
    // values and costs one more lookup, whereas the reverse order could mark old values as
    // current.
    const std::uint64_t stamp = Settings::changeStamp();
    {
        std::lock_guard lock(State().mutex);
        if (State().settingsStamp == stamp) return {State().settingsWidth, State().settingsHeight};
    }
    const int width = Settings::GetInt("screen-width", 1920), height = Settings::GetInt("screen-height", 1080);
    std::lock_guard lock(State().mutex);
    State().settingsStamp = stamp;
    State().settingsWidth = width;
    State().settingsHeight = height;
    return {width, height};
}

// Cuts the list, the encoding and the modifier in turn: "zh_CN.UTF-8:en" becomes "zh_CN.UTF-8",
// then "zh_CN". A separator that is absent leaves the text whole. "C" and "POSIX" name no language
// and give an empty result, as does "C.UTF-8" once it is cut.
std::string LanguageFromLocale(std::string value) {
    value = value.substr(0, value.find(':'));
    value = value.substr(0, value.find('.'));
    value = value.substr(0, value.find('@'));
    return value == "C" || value == "POSIX" ? std::string() : value;
}

}  // namespace

int DeviceInfo::ProcessorFrequencyMHz() {
    const std::string maxFreq = ReadFile(Under("sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq"));
    // The kernel gives this value in kHz, so 3600000 becomes 3600. Empty text converts to 0 and
    // leads on to /proc/cpuinfo.
    const long long kHz = std::atoll(maxFreq.c_str());
    if (kHz > 0) return static_cast<int>(kHz / 1000);
    const double mhz = Field(ReadFile(Under("proc/cpuinfo")), "cpu MHz");
    return mhz > 0 ? static_cast<int>(std::lround(mhz)) : 0;
}

int DeviceInfo::SystemMemoryMB() {
    const double kB = Field(ReadFile(Under("proc/meminfo")), "MemTotal");
    // The field is in kB: 16384256 / 1024 is 16000.25, returned as 16000.
    return kB > 0 ? static_cast<int>(kB / 1024.0) : 0;
}

int DeviceInfo::ScreenWidth() {
    {
        // The inner block must end before SettingsScreen runs, because that locks the same
        // non-recursive mutex and would deadlock.
        std::lock_guard lock(State().mutex);
        if (State().screenWidth > 0) return State().screenWidth;
    }
    return SettingsScreen().first;
}

int DeviceInfo::ScreenHeight() {
    {
        std::lock_guard lock(State().mutex);
        if (State().screenHeight > 0) return State().screenHeight;
    }
    return SettingsScreen().second;
}

float DeviceInfo::ScreenDpi() {
    {
        std::lock_guard lock(State().mutex);
        if (State().screenDpi > 0.0f) return State().screenDpi;
    }
    const float setting = Settings::GetFloat("screen-dpi", 96.0f);
    // A setting such as "0" is a valid number to GetFloat, so values that are not positive are
    // replaced here.
    return setting > 0.0f ? setting : 96.0f;
}

// Passing 0 or less withdraws the reported value, and ScreenDpi goes back to the setting.
void DeviceInfo::SetScreenDpi(float dpi) {
    std::lock_guard lock(State().mutex);
    State().screenDpi = dpi;
}

// Width and height fall back separately, so a 0 for one of them leaves the other in force.
void DeviceInfo::SetScreenSize(int width, int height) {
    std::lock_guard lock(State().mutex);
    State().screenWidth = width;
    State().screenHeight = height;
}

std::string DeviceInfo::SystemLanguage() {
    if (auto setting = Settings::Find("language"); setting && !setting->empty()) return *setting;
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (!value) continue;
        // Just the first entry of a colon-separated list counts: "C:de" gives nothing here and the
        // next variable is tried.
        std::string language = LanguageFromLocale(value);
        if (!language.empty()) return language;
    }
    return "en";
}

engine::NetworkReachability DeviceInfo::NetworkReachability() {
    if (auto setting = Settings::Find("network")) {
        if (*setting == "none") return engine::NetworkReachability::NotReachable;
        if (*setting == "lan") return engine::NetworkReachability::ReachableViaLocalAreaNetwork;
        if (*setting == "carrier") return engine::NetworkReachability::ReachableViaCarrierDataNetwork;
        Log::WarningF("Setting network={0} is not none, lan or carrier; detecting instead", *setting);
    }
    std::error_code error;
    // With the error code a folder that cannot be opened yields an empty range instead of an
    // exception, and the result is NotReachable.
    for (const auto& entry : std::filesystem::directory_iterator(Under("sys/class/net"), error)) {
        if (entry.path().filename() == "lo") continue;
        std::string state = ReadFile(entry.path() / "operstate");
        // The file's text ends in a newline, hence the prefix test. Detection reports a local
        // network for whichever interface is up; the carrier result comes from the setting alone.
        if (state.rfind("up", 0) == 0) return engine::NetworkReachability::ReachableViaLocalAreaNetwork;
    }
    return engine::NetworkReachability::NotReachable;
}

std::string DeviceInfo::GraphicsDeviceName() {
    std::lock_guard lock(State().mutex);
    return State().graphicsDevice;
}

void DeviceInfo::SetGraphicsDeviceName(std::string name) {
    std::lock_guard lock(State().mutex);
    State().graphicsDevice = std::move(name);
}

// Looks for the names as case-sensitive substrings, because drivers add version details around
// them. An empty name matches none and gives false.
bool DeviceInfo::IsSoftwareRenderer() {
    const std::string name = GraphicsDeviceName();
    for (const char* software : {"llvmpipe", "softpipe", "Software Rasterizer", "SWR"}) {
        if (name.find(software) != std::string::npos) return true;
    }
    return false;
}

void DeviceInfo::SetSystemRoot(std::filesystem::path root) {
    std::lock_guard lock(State().mutex);
    State().root = std::move(root);
}

}  // namespace engine
