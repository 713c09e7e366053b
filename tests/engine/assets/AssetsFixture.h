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
#include "engine/platform/Settings.h"
#include "support/IsolatedTest.h"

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
    std::size_t wheelsFoundAtAwake = 0;  // and the scene's other objects can be found by type

    void Awake() override {
        frontRadiusAtAwake = front ? front->radius : -1;
        wheelsFoundAtAwake = engine::Object::FindObjectsOfType<TestWheel>().size();
    }
};

// Content from tests/data/assets, a fresh download cache, an empty runtime and a quiet log.
class AssetsTest : public IsolatedTest {
protected:
    void SetUp() override {
        IsolatedTest::SetUp();
        engine::Settings::Set("content-dir", std::string(SR_TEST_DATA_DIR) + "/assets");
    }
};
