#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/ProgramRun.h"
#include "support/ScratchFolder.h"

namespace {

class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        dataDir = ScratchFolder("scenarios");
    }
    void TearDown() override { std::filesystem::remove_all(dataDir); }

    // Headless, deterministic, and asking no time server outside this machine.
    std::string Common() const {
        return "--headless --seed 7 --ntp-servers 127.0.0.1 --ntp-timeout-ms 50 --data-dir " + dataDir.string();
    }

    std::filesystem::path dataDir;
};

TEST_F(ProgramTest, HelpAndBadArgumentsAnswerWithoutRunning) {
    const RunResult help = RunProgram("--help");
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.output.find("--headless"), std::string::npos) << help.output;

    // Each refused before it can run for ever, wrap or be cast out of range; the message names the option.
    for (const char* arguments : {"--frames ten", "--seconds=nan", "--seconds=inf", "--seed=1e10", "--frames=1e300",
                                  "--frame-time=-1"}) {
        SCOPED_TRACE(arguments);
        const RunResult bad = RunProgram(std::string("--headless ") + arguments);
        EXPECT_EQ(bad.exitCode, 2);
        const std::string option = std::string(arguments).substr(0, std::string(arguments).find_first_of(" ="));
        EXPECT_NE(bad.output.find(option), std::string::npos) << bad.output;
    }
}

TEST_F(ProgramTest, AHeadlessRunStartsTheGameReachesTheLaunchGateAndQuitsCleanly) {
    const RunResult run = RunProgram(Common() + " --frames 180");
    ASSERT_EQ(run.exitCode, 0) << run.output;

    // The start-up milestones in their order, ending with the first level being asked for.
    const std::array<const char*, 5> milestones = {
        "Startup: channel initialised", "Startup: resource system initialised", "Startup: managers initialised",
        "Startup: Launch #2", "GameManager: loading the next level"};
    std::size_t at = 0;
    for (const char* milestone : milestones) {
        const std::size_t found = run.output.find(milestone, at);
        ASSERT_NE(found, std::string::npos) << "missing or out of order: " << milestone << "\n" << run.output;
        at = found;
    }
    // The first level loads, is built and is handed to the home screen, and nothing goes wrong on the way.
    EXPECT_NE(run.output.find("level_loading=结束 level_id=10001 level_name=level_01"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("[SoundManager] music: bgm_normal"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("[error]"), std::string::npos) << run.output;

    // Quitting leaves the quit marker in the data folder.
    std::ifstream marker(dataDir / "结束记录.txt");
    std::stringstream text;
    text << marker.rdbuf();
    EXPECT_EQ(text.str(), "崩溃测试");
}

TEST_F(ProgramTest, AFatalContentErrorEndsTheRunWithAnErrorCodeAndTheErrorLast) {
    struct Damage {
        const char* file;  // in the content folder
        const char* text;
        const char* error;
    };
    // The build configuration's channel missing, read by the start-up; the layers and tags not JSON, read
    // before the first scene.
    for (const Damage& damage :
         {Damage{"Resources/VeltoOndraTool_AppConfig.json", R"({"VERSION": "1.0.0"})",
                 "VeltoOndraTool_AppConfig.json: CHANNEL: AppConfigAsset needs CHANNEL"},
          Damage{"ProjectSettings.json", R"({"layers": ["Default",)", "ProjectSettings.json: parse error"}}) {
        SCOPED_TRACE(damage.file);
        const auto content = dataDir / "content";
        std::filesystem::remove_all(content);
        std::filesystem::copy(std::filesystem::path(SR_TEST_DATA_DIR).parent_path().parent_path() / "content",
                              content, std::filesystem::copy_options::recursive);
        std::ofstream(content / damage.file) << damage.text;

        const RunResult run = RunProgram(Common() + " --frames 180 --content-dir " + content.string());
        EXPECT_EQ(run.exitCode, 1) << run.output;
        std::string last = run.output.substr(0, run.output.find_last_not_of('\n') + 1);
        last = last.substr(last.find_last_of('\n') + 1);
        EXPECT_NE(last.find(damage.error), std::string::npos) << run.output;
    }
}

// The network clock's queries run on worker threads in real time, so where their lines fall is not part of
// the run; everything else is.
std::string WithoutNetworkClock(const std::string& output) {
    std::istringstream lines(output);
    std::string line, kept;
    while (std::getline(lines, line)) {
        if (line.find("获取网络时间失败") == std::string::npos) kept += line + "\n";
    }
    return kept;
}

TEST_F(ProgramTest, TheSameSeedGivesTheSameRun) {
    const RunResult first = RunProgram(Common() + " --frames 60");
    std::filesystem::remove_all(dataDir);
    std::filesystem::create_directories(dataDir);
    const RunResult second = RunProgram(Common() + " --frames 60");
    ASSERT_EQ(first.exitCode, 0) << first.output;
    EXPECT_EQ(WithoutNetworkClock(first.output), WithoutNetworkClock(second.output));
}

// The play-through's own lines: one per race and the summary.
std::string PlayLines(const std::string& output) {
    std::istringstream lines(output);
    std::string line, kept;
    while (std::getline(lines, line)) {
        if (line.rfind("race ", 0) == 0 || line.rfind("play-through:", 0) == 0) kept += line + "\n";
    }
    return kept;
}

TEST_F(ProgramTest, AutoplayRacesAndTheSameSeedGivesTheSameRaces) {
    const std::string play = Common() + " --autoplay --seconds 75";
    const RunResult first = RunProgram(play);
    std::filesystem::remove_all(dataDir);
    std::filesystem::create_directories(dataDir);
    const RunResult second = RunProgram(play);
    ASSERT_EQ(first.exitCode, 0) << first.output;
    ASSERT_EQ(second.exitCode, 0) << second.output;

    const std::string lines = PlayLines(first.output);
    // The first levels are raced to the end, one line each, then the summary of them all.
    EXPECT_NE(lines.find("race 1: level 1 (level_01) place "), std::string::npos) << first.output;
    EXPECT_NE(lines.find("race 2: level 2 (level_02) place "), std::string::npos) << first.output;
    EXPECT_NE(lines.find("play-through: "), std::string::npos) << first.output;
    // Same seed, same fresh save: the same places, times to the millisecond and gold.
    EXPECT_EQ(lines, PlayLines(second.output));
    // Nothing on the way fails, the quit included (it once asked for a dispatcher that was already gone).
    EXPECT_EQ(first.output.find("[error]"), std::string::npos) << first.output;
}

TEST_F(ProgramTest, AutoplayWinsMostNormalLevelsAndIsRarelyPutBack) {
    // The first eight levels and the first boss, played through as a player holding the pad would.
    const RunResult run = RunProgram(Common() + " --autoplay --seconds 600");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::istringstream lines(run.output);
    std::string line;
    int normal = 0, won = 0, respawns = 0;
    while (std::getline(lines, line)) {
        if (line.find("level_state=复活") != std::string::npos) ++respawns;
        if (line.rfind("race ", 0) != 0) continue;
        // A trap or a ramp the finger rides into again and again shows here: every race ends in a few.
        EXPECT_LE(respawns, 20) << line;
        respawns = 0;
        if (line.find("(level_") == std::string::npos) continue;
        ++normal;
        won += line.find(" place 1/") != std::string::npos;
    }
    EXPECT_GE(normal, 8) << run.output;
    EXPECT_GT(won * 2, normal) << "most normal levels won\n" << PlayLines(run.output);
}

}  // namespace
