// The settings from any settings file and any command line: every typed read gives a value of its kind in
// its range, or the fallback.
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Settings.h"

namespace {

const std::filesystem::path& File() {
    static const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("sr-fuzz-settings-" + std::to_string(::getpid()) + ".json");
    return file;
}

void ReadEveryKind(const std::string& key) {
    using engine::Settings;
    const float number = Settings::GetFloat(key, 0.5f);
    const int port = Settings::GetInt(key, 123, 1, 65535);
    if (!std::isfinite(number) || port < 1 || port > 65535) std::abort();
    (void)Settings::GetInt(key, 0);
    (void)Settings::GetInt64(key, 0);
    (void)Settings::GetBool(key, false);
    (void)Settings::GetList(key, {});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Log::SetEcho(false);
    engine::Log::Clear();
    engine::Settings::Reset();
    const std::string text(reinterpret_cast<const char*>(data), size);
    // The input is a settings file, and its lines are a command line as well.
    std::ofstream(File(), std::ios::binary | std::ios::trunc) << text;
    std::vector<std::string> words{"stunt-race", "--settings=" + File().string()};
    std::vector<std::string> keys;
    for (std::size_t at = 0; at < text.size() && words.size() < 64;) {
        const std::size_t end = std::min(text.find('\n', at), text.size());
        words.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    std::vector<const char*> argv;
    for (const std::string& word : words) argv.push_back(word.c_str());
    engine::Settings::Load(static_cast<int>(argv.size()), argv.data());
    for (const std::string& word : words) {
        if (word.rfind("--", 0) == 0) ReadEveryKind(word.substr(2, word.find('=') - 2));
    }
    for (const char* key : {"seconds", "seed", "frames", "ntp-port", "ntp-timeout-ms", "sdk-answer-delay"}) {
        ReadEveryKind(key);
    }
    std::filesystem::remove(File());  // one file per process would be left in the temporary folder
    return 0;
}
