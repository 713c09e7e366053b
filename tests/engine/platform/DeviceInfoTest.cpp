/*
 * Checks how facts about the machine are found when several sources can answer: files under a
 * replaceable system root, environment variables, settings and values reported by a window. A test
 * usually starts with no source, expects the default, then adds a stronger source and reads again,
 * so the order of its steps spells out which source wins. The answers come from static calls over
 * shared state, which is why the root, the variables and the runtime are set or reset around the
 * reads.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>

#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/Settings.h"
#include "support/IsolatedTest.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// A fake /proc and /sys under a temporary folder.
class DeviceInfoTest : public IsolatedTest {
protected:
    // The process id keeps test programs running side by side out of each other's folder. Removing
    // the folder first clears what a crashed run with the same id may have left, since a stray
    // file would count as a source.
    void SetUp() override {
        IsolatedTest::SetUp();
        root_ = fs::temp_directory_path() / ("device-info-" + std::to_string(::getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_);
        DeviceInfo::SetSystemRoot(root_);
    }
    void TearDown() override {
        fs::remove_all(root_);
        IsolatedTest::TearDown();
    }
    // The path must be relative: joining an absolute one would drop the root and write to the real
    // place. Writing again replaces the old text, and the temporary stream closes at the end of
    // the statement, so the file is complete before the next read.
    void Write(const std::string& path, const std::string& text) {
        fs::create_directories((root_ / path).parent_path());
        std::ofstream(root_ / path) << text;
    }

    fs::path root_;
};

// Sets environment variables for one test and puts the old values back.
class ScopedEnv {
public:
    // A value of nullopt means the variable must be absent, which is not the same as empty.
    explicit ScopedEnv(std::map<std::string, std::optional<std::string>> values) {
        for (auto& [name, value] : values) {
            const char* old = std::getenv(name.c_str());
            // The old text is copied before Apply runs, because setenv may make the pointer from
            // getenv invalid.
            saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
            Apply(name, value);
        }
    }
    // Variables that did not exist before were saved as nullopt, so they are removed again and not
    // left empty.
    ~ScopedEnv() {
        for (auto& [name, value] : saved_) Apply(name, value);
    }

private:
    static void Apply(const std::string& name, const std::optional<std::string>& value) {
        if (value) ::setenv(name.c_str(), value->c_str(), 1);
        else ::unsetenv(name.c_str());
    }
    std::map<std::string, std::optional<std::string>> saved_;
};

}  // namespace

TEST_F(DeviceInfoTest, ProcessorFrequencyPrefersTheMaximumThenCpuInfo) {
    EXPECT_EQ(DeviceInfo::ProcessorFrequencyMHz(), 0) << "nothing to read";
    Write("proc/cpuinfo", "processor\t: 0\nmodel name\t: Test\ncpu MHz\t\t: 2399.6\n");
    // Rounded to the nearest, 2399.6 gives 2400; cutting off the fraction would give 2399.
    EXPECT_EQ(DeviceInfo::ProcessorFrequencyMHz(), 2400);
    Write("sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq", "3000000\n");
    // The maximum is in kHz, so 3000000 / 1000 = 3000. It wins although cpuinfo is still there.
    EXPECT_EQ(DeviceInfo::ProcessorFrequencyMHz(), 3000);
}

TEST_F(DeviceInfoTest, SystemMemoryFromMemInfo) {
    EXPECT_EQ(DeviceInfo::SystemMemoryMB(), 0);
    Write("proc/meminfo", "MemTotal:        8192000 kB\nMemFree:         1000 kB\n");
    // 8192000 kB / 1024 = 8000 MB.
    EXPECT_EQ(DeviceInfo::SystemMemoryMB(), 8000);
}

TEST_F(DeviceInfoTest, NetworkFromInterfacesOrTheSetting) {
    Write("sys/class/net/lo/operstate", "unknown\n");
    EXPECT_EQ(DeviceInfo::NetworkReachability(), NetworkReachability::NotReachable) << "loopback does not count";
    Write("sys/class/net/eth0/operstate", "down\n");
    EXPECT_EQ(DeviceInfo::NetworkReachability(), NetworkReachability::NotReachable);
    Write("sys/class/net/eth0/operstate", "up\n");
    EXPECT_EQ(DeviceInfo::NetworkReachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
    // The interface is still up at this point, so the setting alone makes the answer NotReachable.
    Settings::Set("network", "none");
    EXPECT_EQ(DeviceInfo::NetworkReachability(), NetworkReachability::NotReachable);
    Settings::Set("network", "carrier");
    EXPECT_EQ(DeviceInfo::NetworkReachability(), NetworkReachability::ReachableViaCarrierDataNetwork);
    Settings::Set("network", "wifi");
    EXPECT_EQ(DeviceInfo::NetworkReachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
    // An unknown word is reported and then ignored: the answer above came from eth0, which is up.
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "wifi"));
}

TEST_F(DeviceInfoTest, SystemLanguageFromTheEnvironment) {
    struct Case {
        std::optional<std::string> language, lcAll, lcMessages, lang;
        std::string expected;
    };
    // LANGUAGE is asked first and gives the part before its first colon, then LC_ALL, LC_MESSAGES
    // and LANG. Encoding and modifier are cut off, so fr_FR.UTF-8@euro becomes fr_FR. C and POSIX
    // name no language: the search passes over them and ends at "en" when nothing else is left.
    const Case cases[] = {
        {std::nullopt, std::nullopt, std::nullopt, "zh_CN.UTF-8", "zh_CN"},
        {"de_DE:en", std::nullopt, std::nullopt, "zh_CN.UTF-8", "de_DE"},
        {std::nullopt, "fr_FR.UTF-8@euro", std::nullopt, "zh_CN", "fr_FR"},
        {std::nullopt, "C", "ja_JP.UTF-8", std::nullopt, "ja_JP"},
        {std::nullopt, std::nullopt, std::nullopt, "POSIX", "en"},
        {std::nullopt, std::nullopt, std::nullopt, std::nullopt, "en"},
    };
    for (const Case& c : cases) {
        // All four variables are given in every case, so the language of the machine running the
        // test cannot leak in. The old values return at the end of each round.
        ScopedEnv env({{"LANGUAGE", c.language}, {"LC_ALL", c.lcAll}, {"LC_MESSAGES", c.lcMessages}, {"LANG", c.lang}});
        EXPECT_EQ(DeviceInfo::SystemLanguage(), c.expected);
    }
    Settings::Set("language", "zh_TW");
    EXPECT_EQ(DeviceInfo::SystemLanguage(), "zh_TW");
}

TEST_F(DeviceInfoTest, ScreenSizeFromTheWindowElseSettingsElseDefault) {
    EXPECT_EQ(DeviceInfo::ScreenWidth(), 1920);
    EXPECT_EQ(DeviceInfo::ScreenHeight(), 1080);
    Settings::Set("screen-width", "1280");
    Settings::Set("screen-height", "720");
    EXPECT_EQ(DeviceInfo::ScreenWidth(), 1280);
    // A size reported by the window beats the settings, which still hold 1280 × 720.
    DeviceInfo::SetScreenSize(800, 600);
    EXPECT_EQ(DeviceInfo::ScreenWidth(), 800);
    EXPECT_EQ(DeviceInfo::ScreenHeight(), 600);
    // This forgets the window's size but not the settings, so the height falls back to 720 and not
    // to 1080.
    Runtime::Reset();
    EXPECT_EQ(DeviceInfo::ScreenHeight(), 720);
    // Every way the settings change is seen by the next read, though the size is read every frame.
    Write("settings.json", R"({"screen-height": 900})");
    Settings::Reset();
    // The 1280 set earlier went with the settings, and the file written above holds only a height,
    // so the width is the default again.
    EXPECT_EQ(DeviceInfo::ScreenWidth(), 1920);
    Settings::LoadFile((root_ / "settings.json").string());
    EXPECT_EQ(DeviceInfo::ScreenHeight(), 900);
    const char* argv[] = {"stunt-race", "--screen-height=640", "--settings", "none.json"};
    Settings::Load(4, argv);
    EXPECT_EQ(DeviceInfo::ScreenHeight(), 640);
}

TEST_F(DeviceInfoTest, ScreenDpiFromTheWindowElseTheSettingElse96) {
    EXPECT_FLOAT_EQ(DeviceInfo::ScreenDpi(), 96.0f);
    // Zero and -40 are readable numbers but no usable density, so the value itself has to be
    // checked as well as its form.
    for (const char* bad : {"0", "-40", "many"}) {
        Settings::Set("screen-dpi", bad);
        EXPECT_FLOAT_EQ(DeviceInfo::ScreenDpi(), 96.0f) << bad;
    }
    Settings::Set("screen-dpi", "326");
    EXPECT_FLOAT_EQ(DeviceInfo::ScreenDpi(), 326.0f);
    DeviceInfo::SetScreenDpi(144.5f);
    EXPECT_FLOAT_EQ(DeviceInfo::ScreenDpi(), 144.5f);
    Runtime::Reset();
    EXPECT_FLOAT_EQ(DeviceInfo::ScreenDpi(), 326.0f);
}
