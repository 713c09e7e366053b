#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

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

// The game's layers and tags as the project settings name them.
inline void DefineGameLayers() {
    const char* layers[] = {"road", "HitBetweenCar", "carRoot", "Trap", "carbody", "Wheel", "CarBlinking"};
    for (int i = 0; i < 7; ++i) engine::LayerMask::SetLayerName(8 + i, layers[i]);
    for (const char* tag : {"pipe", "Finish", "FinishForBossLevel", "EndCollider"}) engine::Tags::Add(tag);
}

// A race on a test route: the real vehicle templates, the driving manager and the touch input, stepped one
// physics step per frame.
class VehicleTest : public IsolatedTest {
protected:
    void SetUp() override {
        IsolatedTest::SetUp();
        engine::Settings::Set("content-dir", SR_CONTENT_DIR);
        engine::Resources::UnloadAll();
        DefineGameLayers();
        BikeControlManager::I()->Init();
        InputManager::Instance()->Init();
        Frames(1);  // the dispatcher starts, as in the first scene
    }
    void TearDown() override {
        engine::Resources::UnloadAll();
        IsolatedTest::TearDown();
    }

    static void Steps(int count) {
        for (int i = 0; i < count; ++i) engine::Runtime::Step(engine::Time::fixedDeltaTime());
    }

    // A flat road `width` wide around `points` (a spline in the ground plane), on layer "road", with the route
    // of one stretch over it.
    engine::GameObject* Route(std::vector<engine::Vector3> points, engine::Vector2 roadWidth) {
        level = engine::GameObject::Create("TestLevel");
        auto* road = engine::GameObject::Create("road", level->transform());
        road->layer = engine::LayerMask::NameToLayer("road");
        road->AddComponent<engine::MeshCollider>()->sharedMesh = Ground(points);
        auto* splineObject = engine::GameObject::Create("spline", level->transform());
        auto* spline = splineObject->AddComponent<engine::SplineComputer>();
        std::vector<engine::SplinePoint> controls;
        for (auto p : points) controls.emplace_back(p);
        spline->splineType = engine::SplineType::CatmullRom;
        spline->SetPoints(controls);
        auto* route = level->AddComponent<MonoLevelStructForCar2>();
        LevelProgressNode node;
        node.spline = spline;
        node.proportion = 1;
        node.roadWidth = roadWidth;
        node.length = static_cast<float>(spline->CalculateLength());
        route->LevelProgressNodeList.push_back(node);
        route->totalLength = node.length;
        return level;
    }

    // A ground mesh covering the route with room to spare.
    static std::shared_ptr<engine::Mesh> Ground(const std::vector<engine::Vector3>& points) {
        engine::Vector3 lo = points.front(), hi = points.front();
        for (auto p : points) {
            lo = engine::Vector3::Min(lo, p);
            hi = engine::Vector3::Max(hi, p);
        }
        lo -= engine::Vector3(60, 0, 60);
        hi += engine::Vector3(60, 0, 60);
        auto mesh = std::make_shared<engine::Mesh>();
        const float cell = 20;
        const int nx = static_cast<int>(std::ceil((hi.x - lo.x) / cell)), nz = static_cast<int>(std::ceil((hi.z - lo.z) / cell));
        for (int i = 0; i <= nx; ++i)
            for (int j = 0; j <= nz; ++j) mesh->vertices.push_back({lo.x + i * cell, 0, lo.z + j * cell});
        for (int i = 0; i < nx; ++i)
            for (int j = 0; j < nz; ++j) {
                const int a = i * (nz + 1) + j, b = a + nz + 1;
                mesh->triangles.insert(mesh->triangles.end(), {a, a + 1, b, b, a + 1, b + 1});
            }
        return mesh;
    }

    static engine::GameObject* Vehicle(const std::string& key, engine::Vector3 position,
                                       engine::Quaternion rotation = engine::Quaternion::identity()) {
        engine::GameObject* source = engine::TemplateReader::ReadTemplate(
            std::filesystem::path(SR_CONTENT_DIR) / "Prefabs/Vehicles" / (key + ".json"));
        engine::GameObject* car = engine::Object::Instantiate(*source, position, rotation);
        engine::Object::Destroy(source);
        return car;
    }

    static CarDataStorage Record(int carId, int handling = 130) {
        CarDataStorage data;
        data.CarId = carId;
        data.StarLv = 1;
        data.operationAttribute = handling;
        return data;
    }

    // Loads the level, sets the player's vehicle up and starts the race with the finger down.
    BikeControl* StartPlayer(const std::string& key, int carId, engine::Vector3 position,
                             engine::Quaternion rotation = engine::Quaternion::identity()) {
        EventCenter::SendEvent(this, EventCode::Game_LevelLoadFinish, level);
        engine::GameObject* car = Vehicle(key, position, rotation);
        car->GetComponent<CarForSelect>()->InitByConfig(Record(carId), true, false);
        auto* control = car->GetComponent<BikeControl>();
        EventCenter::SendEvent(this, EventCode::Game_PlayerCarRegister, control);
        EventCenter::SendEvent(this, EventCode::Game_LevelBegin);
        return control;
    }

    static float SpeedOf(BikeControl* c) { return c->speed; }

    engine::GameObject* level = nullptr;
};
