/*
 * Prepares the world that the vehicle tests share and advances it by fixed physics steps. SetUp
 * readies the content, the layers and the two managers; a test then calls Route and, for a driven
 * vehicle, StartPlayer, which sends the same chain of events as a real start. Tests that need no
 * race can call Vehicle alone.
 */
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Addressables.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TemplateReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Mesh.h"
#include "engine/core/Runtime.h"
#include "engine/core/Tags.h"
#include "engine/core/Time.h"
#include "engine/physics/MeshCollider.h"
#include "engine/platform/Settings.h"
#include "engine/spline/SplineComputer.h"
#include "game/frame/events/EventCenter.h"
#include "game/frame/events/EventCode.h"
#include "game/frame/managers/MonoAssist.h"
#include "game/race/route/MonoLevelStructForCar2.h"
#include "game/vehicle/BikeControl.h"
#include "game/vehicle/BikeControlManager.h"
#include "game/vehicle/CarForSelect.h"
#include "game/vehicle/InputManager.h"
#include "support/IsolatedTest.h"
#include "support/RaceScene.h"

// A race on a test route: the real vehicle templates, the driving manager and the touch input, stepped one
// physics step per frame.
class VehicleTest : public IsolatedTest {
protected:
    void SetUp() override {
        IsolatedTest::SetUp();
        // The content directory is set before the asset systems start, and what an earlier test
        // loaded is dropped, so each test reads its assets from there anew.
        engine::Settings::Set("content-dir", SR_CONTENT_DIR);
        engine::Resources::UnloadAll();
        engine::Addressables::Initialize();
        RaceScene::DefineGameLayers();
        BikeControlManager::I()->Init();
        InputManager::Instance()->Init();
        Frames(1);  // the dispatcher starts, as in the first scene
    }
    void TearDown() override {
        engine::Resources::UnloadAll();
        IsolatedTest::TearDown();
    }

    static void Steps(int count) {
        // The frame is exactly as long as one physics step, so a count of steps is also a count of
        // frames, and 50 steps of 0.02 s make one second.
        for (int i = 0; i < count; ++i) engine::Runtime::Step(engine::Time::fixedDeltaTime());
    }

    engine::GameObject* Route(std::vector<engine::Vector3> points, engine::Vector2 roadWidth) {
        // The level is also stored, because StartPlayer sends it; without an earlier Route that
        // event would carry a null level.
        level = RaceScene::Route(std::move(points), roadWidth);
        return level;
    }
    static engine::GameObject* Vehicle(const std::string& key, engine::Vector3 position,
                                       engine::Quaternion rotation = engine::Quaternion::identity()) {
        return RaceScene::Vehicle(key, position, rotation);
    }
    static CarDataStorage Record(int carId) { return RaceScene::Record(carId); }

    // Loads the level, sets the player's vehicle up and starts the race with the finger down.
    BikeControl* StartPlayer(const std::string& key, int carId, engine::Vector3 position,
                             engine::Quaternion rotation = engine::Quaternion::identity()) {
        EventCenter::SendEvent(this, EventCode::Game_LevelLoadFinish, level);
        engine::GameObject* car = Vehicle(key, position, rotation);
        // The vehicle gets its record before it is registered, and it is registered before the
        // race begins, so each event finds a vehicle that is ready for it.
        car->GetComponent<CarForSelect>()->InitByConfig(Record(carId), true, false);
        auto* control = car->GetComponent<BikeControl>();
        EventCenter::SendEvent(this, EventCode::Game_PlayerCarRegister, control);
        EventCenter::SendEvent(this, EventCode::Game_LevelBegin);
        return control;
    }

    engine::GameObject* level = nullptr;
};
