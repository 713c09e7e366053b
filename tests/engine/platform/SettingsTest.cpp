/*
 * Checks a store of named settings filled from a JSON file, the environment, the command line and
 * code, and read back as text, numbers, flags or lists. Load merges the sources by rank, while Set
 * puts a value on top afterwards. The typed getters take a fallback and return it when the stored
 * text does not fit, leaving a warning in the log. Store and log are shared by the whole program,
 * so each test begins by emptying both.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Settings.h"
#include "support/ScratchFolder.h"

namespace {

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Settings::Reset();
        engine::DataFolder::Reset();
        engine::Log::SetEcho(false);
        // Clearing the log matters because Contains would also find a message left by an earlier
        // test.
        engine::Log::Clear();
        dir = ScratchFolder("settings");
    }
    void TearDown() override {
        // Done here and not in the test, so that the variable goes even when an assertion ends the
        // test early; left behind, it would beat the files of later tests.
        unsetenv("STUNT_RACE_LAP_COUNT");
        engine::Settings::Reset();
        engine::DataFolder::Reset();
        std::filesystem::remove_all(dir);
    }

    // Puts a program name in front, as argv[0] of a real command line, so the given arguments
    // start at index 1.
    void Load(std::initializer_list<const char*> args) {
        std::vector<const char*> argv{"stunt-race"};
        argv.insert(argv.end(), args.begin(), args.end());
        engine::Settings::Load(static_cast<int>(argv.size()), argv.data());
    }

    std::filesystem::path dir;
};

TEST_F(SettingsTest, CommandLineBeatsEnvironmentWhichBeatsTheDataFolderFile) {
    // Each key shows one step of the ranking: lap-count is 5 here but 4 in the environment, name
    // is also on the command line, and only-file has no rival.
    std::ofstream(dir / "settings.json") << R"({"lap-count": 5, "name": "file", "only-file": true})";
    // The variable for a setting is its name in capitals with underscores for dashes, behind the
    // STUNT_RACE_ prefix.
    setenv("STUNT_RACE_LAP_COUNT", "4", 1);
    const std::string dataDir = "--data-dir=" + dir.string();
    // A value may follow its name after an equals sign or as the next argument; a name with
    // nothing after it, like --headless, reads as true.
    Load({dataDir.c_str(), "--name", "line", "--headless"});

    EXPECT_EQ(engine::Settings::Get("name"), "line");
    EXPECT_EQ(engine::Settings::GetInt("lap-count", 0), 4);
    EXPECT_TRUE(engine::Settings::GetBool("only-file", false));
    EXPECT_TRUE(engine::Settings::GetBool("headless", false));
    engine::Settings::Set("name", "code");
    EXPECT_EQ(engine::Settings::Get("name"), "code");
}

TEST_F(SettingsTest, ANamedSettingsFileIsReadAndABrokenOneIsReportedAndIgnored) {
    std::ofstream(dir / "mine.json") << R"({"seed": 9})";
    const std::string named = "--settings=" + (dir / "mine.json").string();
    Load({named.c_str()});
    EXPECT_EQ(engine::Settings::GetInt("seed", 0), 9);

    // Without this the 9 from the first file could still be there and hide whether the broken file
    // was ignored.
    engine::Settings::Reset();
    std::ofstream(dir / "broken.json") << "{ not json";
    const std::string broken = "--settings=" + (dir / "broken.json").string();
    Load({broken.c_str()});
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "broken.json"));
    EXPECT_EQ(engine::Settings::GetInt("seed", 1), 1);
}

TEST_F(SettingsTest, ValuesOfTheWrongKindFallBackWithAWarning) {
    engine::Settings::Set("frames", "ten");
    engine::Settings::Set("volume", "loud");
    engine::Settings::Set("fog", "maybe");
    engine::Settings::Set("servers", "a, b,,c");
    EXPECT_EQ(engine::Settings::GetInt("frames", 3), 3);
    EXPECT_FLOAT_EQ(engine::Settings::GetFloat("volume", 0.5f), 0.5f);
    EXPECT_TRUE(engine::Settings::GetBool("fog", true));
    // The list is cut at commas, spaces around a piece are trimmed, and the empty piece between
    // two commas is dropped.
    EXPECT_EQ(engine::Settings::GetList("servers", {}), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Warning, "frames=ten"));
}

TEST_F(SettingsTest, NumbersOutOfTheirTypesRangeFallBackWithAWarning) {
    // This is 2^32 + 1, which would wrap round to 1 in 32 bits and look like a good value. The
    // seed below passes the 64-bit limit of about 9.2e18, and 1e99 fits a double but not a float.
    engine::Settings::Set("frames", "4294967297");
    engine::Settings::Set("seed", "99999999999999999999");
    engine::Settings::Set("volume", "1e99");
    EXPECT_EQ(engine::Settings::GetInt("frames", 3), 3);
    EXPECT_EQ(engine::Settings::GetInt64("seed", 7), 7);
    EXPECT_FLOAT_EQ(engine::Settings::GetFloat("volume", 0.5f), 0.5f);
    for (const char* text : {"frames=4294967297", "seed=99999999999999999999", "volume=1e99"}) {
        EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Warning, text)) << text;
    }
    // Too large for 32 bits but not for 64, so it must come back unchanged.
    engine::Settings::Set("seed", "-9000000000");
    EXPECT_EQ(engine::Settings::GetInt64("seed", 7), -9000000000LL);
}

TEST_F(SettingsTest, NotANumberInfinitiesAndValuesOutsideTheirRangeAreRefusedNamingTheSetting) {
    // The usual number parsers accept "nan" and "inf", so these two need a refusal of their own.
    engine::Settings::Set("sdk-answer-delay", "nan");
    engine::Settings::Set("sdk-pay-delay", "-inf");
    engine::Settings::Set("ntp-port", "76660");
    EXPECT_FLOAT_EQ(engine::Settings::GetFloat("sdk-answer-delay", 0.5f), 0.5f);
    EXPECT_FLOAT_EQ(engine::Settings::GetFloat("sdk-pay-delay", 0.5f), 0.5f);
    EXPECT_EQ(engine::Settings::GetInt("ntp-port", 123, 1, 65535), 123);
    for (const char* text : {"sdk-answer-delay=nan", "sdk-pay-delay=-inf", "ntp-port=76660 is out of range 1..65535"}) {
        EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Warning, text)) << text;
    }
    // The bounds are inclusive: the upper limit itself is accepted.
    engine::Settings::Set("ntp-port", "65535");
    EXPECT_EQ(engine::Settings::GetInt("ntp-port", 123, 1, 65535), 65535);
}

TEST_F(SettingsTest, ASettingsFileNestedTooDeeplyIsReportedAndIgnored) {
    // The seed stands before the deep part, so reading back the fallback 1 shows that nothing of a
    // refused file is kept.
    std::ofstream(dir / "deep.json") << R"({"seed": 9, "x": )" << std::string(100'000, '[') << std::string(100'000, ']')
                                     << "}";
    const std::string deep = "--settings=" + (dir / "deep.json").string();
    Load({deep.c_str()});
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "nested deeper than 256 levels"));
    EXPECT_EQ(engine::Settings::GetInt("seed", 1), 1);
}

}  // namespace
