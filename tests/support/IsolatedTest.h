#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Settings.h"

// Every test starts from an empty runtime (scenes, managers, singletons, event handlers, loaded assets),
// default settings, a quiet log and a data folder of its own.
class IsolatedTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Runtime::Reset();
        engine::Log::SetEcho(false);
        engine::Log::Clear();
        engine::Settings::Reset();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dataDir = std::filesystem::temp_directory_path() / "stunt-race-tests" /
                  (std::to_string(::getpid()) + "." + info->test_suite_name() + "." + info->name());
        std::filesystem::remove_all(dataDir);
        engine::Settings::Set("data-dir", dataDir.string());
        engine::DataFolder::Reset();
    }
    void TearDown() override {
        engine::Runtime::Reset();
        engine::Settings::Reset();
        engine::DataFolder::Reset();
        std::filesystem::remove_all(dataDir);
    }

    static void Frames(int count) {
        for (int i = 0; i < count; ++i) engine::Runtime::Step();
    }

    std::filesystem::path dataDir;
};
