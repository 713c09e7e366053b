/*
 * Points each storage test at a data folder of its own: the setup sets data-dir to an unused path
 * and drops settings, log lines and an open database left from before, and the teardown undoes
 * this and deletes the folder.
 */
#pragma once

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Settings.h"
#include "engine/storage/PrefsDatabase.h"

// Each test gets an empty data folder of its own and a store that opens there.
class StorageFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test runs side by side apart, and the counter keeps the tests of
        // one process apart.
        dir_ = std::filesystem::temp_directory_path() /
               ("sr-storage-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++));
        std::filesystem::remove_all(dir_);
        engine::Settings::Reset();
        engine::Settings::Set("data-dir", dir_.string());
        engine::DataFolder::Reset();
        engine::PrefsDatabase::Close();
        engine::Log::SetEcho(false);
        engine::Log::Clear();
    }

    void TearDown() override {
        engine::PrefsDatabase::Close();
        engine::Settings::Reset();
        engine::DataFolder::Reset();
        std::filesystem::remove_all(dir_);
    }

    std::filesystem::path dir_;

private:
    static inline int counter_ = 0;
};
