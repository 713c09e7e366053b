#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/platform/DataFolder.h"
#include "engine/platform/Settings.h"
#include "support/RuntimeTest.h"

// Every test starts from an empty runtime (scenes, managers, singletons, event handlers, loaded assets),
// default settings, a quiet log and a data folder of its own.
class IsolatedTest : public RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        engine::Settings::Reset();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dataDir = std::filesystem::temp_directory_path() / "stunt-race-tests" /
                  (std::to_string(::getpid()) + "." + info->test_suite_name() + "." + info->name());
        std::filesystem::remove_all(dataDir);
        engine::Settings::Set("data-dir", dataDir.string());
        engine::DataFolder::Reset();
    }
    void TearDown() override {
        RuntimeTest::TearDown();
        engine::Settings::Reset();
        engine::DataFolder::Reset();
        std::filesystem::remove_all(dataDir);
    }

    std::filesystem::path dataDir;
};
