#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/platform/DataFolder.h"
#include "engine/platform/Settings.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/PrefsDatabase.h"
#include "game/frame/records/ConstSaveKey.h"
#include "support/ProgramRun.h"
#include "support/ScratchFolder.h"
#include "support/ScreenshotTest.h"

namespace {

// The game's screens as the real program draws them over the first scene and its level, headless at phone
// size, compared with the committed pictures.
class ScreenScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override { dataDir = ScratchFolder("screens"); }
    void TearDown() override {
        engine::Settings::Reset();
        engine::DataFolder::Reset();
        std::filesystem::remove_all(dataDir);
    }

    // A player some races in: overall level `level`, with a purse to show.
    void SeedSave(int level, const std::string& currency) {
        engine::Settings::Set("data-dir", dataDir.string());
        engine::DataFolder::Reset();
        engine::EncryptedPrefs::SetString(ConstSaveKey::CURRENT_LEVEL_KEY,
                                          R"({"beenUsedLevel":null,"lastMaxLevelIndex":0,"levelCount":)" +
                                              std::to_string(level) + R"(,"LevelIndex":0,"currentMaxLevelCount":8})");
        engine::EncryptedPrefs::SetString(ConstSaveKey::CURRENCY_SAVE_KEY, currency);
        engine::PrefsDatabase::Close();
    }

    // The picture after `frames` frames of the first scene.
    std::filesystem::path Shoot(const std::string& name, int frames, const std::string& extra = "") {
        const auto file = std::filesystem::temp_directory_path() / (name + ".actual.png");
        const RunResult run = RunProgram("--headless --seed 7 --ntp-servers 127.0.0.1 --ntp-timeout-ms 50 --scene Main "
                                         "--width 720 --height 1280 --screen-width 720 --screen-height 1280 --frames " +
                                         std::to_string(frames) +
                                         " --screenshot " + file.string() + " --data-dir " + dataDir.string() + " " +
                                         extra);
        if (run.output.find("needs OpenGL") != std::string::npos) return {};
        EXPECT_EQ(run.exitCode, 0) << run.output;
        lastOutput = run.output;
        return file;
    }

    std::filesystem::path dataDir;
    std::string lastOutput;
};

TEST_F(ScreenScreenshotTest, HomeScreenOverTheWaitingLevel) {
    SeedSave(5, "12850,3,2");
    const auto picture = Shoot("home_720x1280", 240);
    if (picture.empty()) GTEST_SKIP() << "no OpenGL here";
    EXPECT_EQ(lastOutput.find("[error]"), std::string::npos) << lastOutput;
    CompareWithReference(picture, "home_720x1280");
}

// The scripted finger holds the pad from the home screen on and taps NOS once it is owned.
TEST_F(ScreenScreenshotTest, RaceScreenMidRace) {
    SeedSave(5, "12850,3,2");
    const auto picture = Shoot("race_720x1280", 420, "--autoplay");
    if (picture.empty()) GTEST_SKIP() << "no OpenGL here";
    CompareWithReference(picture, "race_720x1280");
}

}  // namespace
