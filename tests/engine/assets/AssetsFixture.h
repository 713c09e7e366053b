#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/assets/Addressables.h"
#include "engine/assets/Fields.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Settings.h"

class TestWheel : public engine::Component {
public:
    float radius = 0;
    engine::Ref<engine::Transform> hub;
};

class TestBike : public engine::Component {
public:
    engine::Ref<TestWheel> front;
    std::vector<engine::Ref<TestWheel>> wheels;
    engine::Ref<engine::GameObject> body;
    engine::Ref<engine::GameObject> effect;
    float frontRadiusAtAwake = -1;  // what Awake saw: fields and references are set before it runs

    void Awake() override { frontRadiusAtAwake = front ? front->radius : -1; }
};

// Content from tests/data/assets, a fresh download cache, an empty runtime and a quiet log.
class AssetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Runtime::Reset();
        engine::Log::SetEcho(false);
        engine::Log::Clear();
        dataDir = std::filesystem::temp_directory_path() /
                  ("sr_assets_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(dataDir);
        engine::Settings::Set("data-dir", dataDir.string());
        engine::Settings::Set("content-dir", std::string(SR_TEST_DATA_DIR) + "/assets");
        engine::DataFolder::Reset();
    }
    void TearDown() override {
        engine::Runtime::Reset();
        engine::Resources::UnloadAll();
        engine::Settings::Reset();
        engine::DataFolder::Reset();
        std::filesystem::remove_all(dataDir);
    }

    static void Frames(int count) {
        for (int i = 0; i < count; ++i) engine::Runtime::Step();
    }

    std::filesystem::path dataDir;
};
