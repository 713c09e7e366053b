#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "engine/assets/Texture2D.h"
#include "support/ProgramRun.h"
#include "support/ScratchFolder.h"

namespace {

// The finger races the first level headless; 992 frames in, the bike is in the air over its jump's gap. The
// picture shows the vehicle and its rider, the road and the sky, whatever the screens drawn over them.
TEST(JumpScreenshotTest, ARaceFrameMidJumpShowsTheBikeTheRoadAndTheSky) {
    const auto dataDir = ScratchFolder("jump-shot");
    const auto file = ScratchFolder("screens") / "jump_720x1280.actual.png";
    const RunResult run =
        RunProgram("--headless --seed 7 --ntp-servers 127.0.0.1 --ntp-timeout-ms 50 --scene Main --autoplay --width 720 "
                   "--height 1280 --frames 992 --screenshot " +
                   file.string() + " --data-dir " + dataDir.string());
    std::filesystem::remove_all(dataDir);
    if (run.output.find("needs OpenGL") != std::string::npos) GTEST_SKIP() << "no OpenGL here";
    ASSERT_EQ(run.exitCode, 0) << run.output;
    auto picture = engine::Texture2D::FromPng(file);
    ASSERT_TRUE(picture) << run.output;
    const int w = picture->width(), h = picture->height();

    std::set<int> colours;
    int sky = 0, skyArea = 0, road = 0, bike = 0, rider = 0, under = 0, underArea = 0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const engine::Color c = picture->GetPixel(x, y);
            colours.insert(static_cast<int>(c.r * 15) * 256 + static_cast<int>(c.g * 15) * 16 + static_cast<int>(c.b * 15));
            // Rows from the top (the picture's first row is its bottom).
            const int fromTop = h - 1 - y;
            if (fromTop < h / 10) {
                ++skyArea;
                sky += c.b > c.r + 0.1f && c.b > 0.6f;
            }
            const bool centre = x > w / 3 && x < 2 * w / 3 && fromTop > h / 4 && fromTop < 3 * h / 4;
            bike += centre && c.r > 0.7f && c.g < 0.4f && c.b < 0.4f;    // the bike's body in its first paint, red
            rider += centre && c.r < 0.2f && c.g < 0.2f && c.b < 0.25f;  // the rider's dark suit and the tyres
            const bool deck = c.b > c.g + 0.05f && c.b > c.r + 0.12f && c.b < 0.55f && c.r > 0.15f;  // the deck's blue-grey
            road += deck;
            // Just below the bike: the gap, with the ground far under it, not the road.
            if (x > w / 2 - 60 && x < w / 2 + 60 && fromTop > h * 55 / 100 && fromTop < h * 62 / 100) {
                ++underArea;
                under += deck;
            }
        }
    }
    EXPECT_GT(colours.size(), 40u) << "not one colour; see " << file;
    EXPECT_GT(sky, skyArea / 2) << "sky across the top, the race screen's panels over part of it; see " << file;
    EXPECT_GT(bike, 300) << "the bike; see " << file;
    EXPECT_GT(rider, 300) << "its rider; see " << file;
    EXPECT_GT(road, w * h / 20) << "the road; see " << file;
    EXPECT_LT(under, underArea / 5) << "in the air; see " << file;
}

}  // namespace
