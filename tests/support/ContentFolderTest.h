#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/platform/Settings.h"
#include "support/IsolatedTest.h"

// Tables written for one test into a content folder of its own, read through Resources.
class ContentFolderTest : public IsolatedTest {
protected:
    void SetUp() override {
        IsolatedTest::SetUp();
        root_ = std::filesystem::temp_directory_path() /
                ("sr-content-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name());
        std::filesystem::remove_all(root_);
        engine::Settings::Set("content-dir", root_.string());
        engine::Resources::UnloadAll();
    }
    void TearDown() override {
        engine::Resources::UnloadAll();
        IsolatedTest::TearDown();
        std::filesystem::remove_all(root_);
    }

    // Writes the JSON of the resource at `path` ("Datacrate_2/SO_X").
    void Write(const std::string& path, const std::string& text) {
        auto file = root_ / "Resources" / (path + ".json");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }

    std::filesystem::path root_;
};
