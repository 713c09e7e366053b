#pragma once

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/assets/Texture2D.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/render/Graphics.h"
#include "support/OffscreenTest.h"
#include "support/ScratchFolder.h"

// Compares the picture `actual` with the reference `name`: fails when more than 1 % of the pixels differ by
// more than 40 in a channel or the mean differs by more than 3; a missing reference fails too. Set
// SR_UPDATE_REFERENCES=1 to write the references afresh (on purpose, after a change of the look).
inline void CompareWithReference(const std::filesystem::path& actual, const std::string& name) {
    const auto reference = std::filesystem::path(SR_TEST_DATA_DIR) / "screens" / (name + ".png");
    if (const char* update = std::getenv("SR_UPDATE_REFERENCES"); update && std::string(update) == "1") {
        std::filesystem::create_directories(reference.parent_path());
        std::filesystem::copy_file(actual, reference, std::filesystem::copy_options::overwrite_existing);
    }
    auto want = engine::Texture2D::FromPng(reference);
    auto got = engine::Texture2D::FromPng(actual);
    ASSERT_TRUE(want) << "no reference " << reference;
    ASSERT_TRUE(got) << "no picture " << actual;
    ASSERT_EQ(want->width(), got->width());
    ASSERT_EQ(want->height(), got->height());
    double total = 0;
    int off = 0;
    const int count = got->width() * got->height();
    for (int y = 0; y < got->height(); ++y) {
        for (int x = 0; x < got->width(); ++x) {
            engine::Color a = want->GetPixel(x, y), b = got->GetPixel(x, y);
            float d = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}) * 255;
            total += d;
            off += d > 40;
        }
    }
    EXPECT_LT(off, count / 100) << "see " << actual;
    EXPECT_LT(total / count, 3.0) << "see " << actual;
}

// Screens drawn headless and compared with the pictures committed under tests/data/screens.
class ScreenshotTest : public OffscreenTest {
protected:
    static void SetScreen(int width, int height) {
        engine::Graphics::SetSurfaceSize(width, height);
        engine::DeviceInfo::SetScreenSize(width, height);
    }

    static void Compare(const std::string& name) {
        const auto actual = ScratchFolder("screens") / (name + ".actual.png");
        ASSERT_TRUE(engine::Graphics::CaptureScreenshot(actual));
        CompareWithReference(actual, name);
    }
};
