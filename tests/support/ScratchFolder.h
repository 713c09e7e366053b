#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

// An empty folder under the system's temporary folder for the running test, named by kind, process and test,
// so that test programs run side by side (ctest -j, two checkouts at once) never share one.
inline std::filesystem::path ScratchFolder(const std::string& kind) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = "stunt-race-" + kind + "-" + std::to_string(::getpid());
    if (info) name += std::string("-") + info->test_suite_name() + "." + info->name();
    auto folder = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}
