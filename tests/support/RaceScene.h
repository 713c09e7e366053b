#pragma once

// A race on a test route for tests and benchmarks: the game's layers, a flat road under a spline with its
// route, the real vehicle templates and an opponent's driver.
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/TemplateReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Mesh.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/startup/ProjectSettings.h"
#include "engine/spline/SplineComputer.h"
#include "engine/spline/SplinePositioner.h"
#include "engine/spline/SplineProjector.h"
#include "game/garage/CarDataStorage.h"
#include "game/race/route/MonoLevelStructForCar2.h"
#include "game/vehicle/BikeControl.h"
#include "game/vehicle/CarForSelect.h"
#include "game/vehicle/VehicleDriver.h"

namespace RaceScene {

// The game's layers, tags and collision matrix from its project settings.
inline void DefineGameLayers() {
    engine::ProjectSettings::Load(std::filesystem::path(SR_CONTENT_DIR) / engine::ProjectSettings::FileName);
}

// A ground mesh covering the route with room to spare.
inline std::shared_ptr<engine::Mesh> Ground(const std::vector<engine::Vector3>& points) {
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

// A flat road `width` wide around `points` (a spline in the ground plane), on layer "road", with the route
// of one stretch over it.
inline engine::GameObject* Route(std::vector<engine::Vector3> points, engine::Vector2 roadWidth) {
    engine::GameObject* level = engine::GameObject::Create("TestLevel");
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

inline engine::GameObject* Vehicle(const std::string& key, engine::Vector3 position,
                                   engine::Quaternion rotation = engine::Quaternion::identity()) {
    engine::GameObject* source = engine::TemplateReader::ReadTemplate(
        std::filesystem::path(SR_CONTENT_DIR) / "Prefabs/Vehicles" / (key + ".json"));
    engine::GameObject* car = engine::Object::Instantiate(*source, position, rotation);
    engine::Object::Destroy(source);
    return car;
}

inline CarDataStorage Record(int carId, int handling = 130) {
    CarDataStorage data;
    data.CarId = carId;
    data.StarLv = 1;
    data.operationAttribute = handling;
    return data;
}

// An opponent's driver as the opponents' code gives it: its own nearest and target points on the route.
class TestDriver : public VehicleDriver {
public:
    TestDriver(engine::GameObject& car, engine::SplineComputer* spline) {
        nears = engine::GameObject::Create("nearsPoint");
        target = engine::GameObject::Create("targetPoint");
        auto* projector = car.AddComponent<engine::SplineProjector>();
        projector->spline = spline;
        projector->targetObject = nears;
        projector->RebuildImmediate();
        auto* positioner = target->AddComponent<engine::SplinePositioner>();
        positioner->spline = spline;
        positioner->followTarget = engine::Ref<engine::SplineTracer>(projector);
        positioner->followTargetDistance = 15;
        positioner->RebuildImmediate();
    }
    float ThrottleInput() const override { return 1; }
    float DragPointRatio() const override { return 0; }
    engine::Transform* RoutePoint() const override { return nears->transform(); }
    engine::Transform* TargetPoint() const override { return target->transform(); }
    float LateralOffset() const override { return lateral; }
    engine::Vector2 RoadWidth() const override { return {-6, 6}; }
    bool IsAllowRun() const override { return allowRun; }
    void SetFinish() override { finished = true; }

    float lateral = 0;
    bool allowRun = true;
    bool finished = false;
    engine::Ref<engine::GameObject> nears, target;
};

// An opponent on the route's first spline, bound to its own driver and driving.
inline std::unique_ptr<TestDriver> Opponent(engine::GameObject& car, int carId, engine::GameObject& level) {
    car.GetComponent<CarForSelect>()->InitByConfig(Record(carId), false, false);
    auto* spline = level.GetComponent<MonoLevelStructForCar2>()->LevelProgressNodeList[0].spline.get();
    auto driver = std::make_unique<TestDriver>(car, spline);
    driver->lateral = car.transform()->position().x;
    auto* control = car.GetComponent<BikeControl>();
    control->MyAIInit(driver.get(), {43, 81.7f, 120.4f, 163.4f, 215}, {13.1f, 11.13f, 9.17f, 7.21f, 5.24f});
    control->InitData();
    control->AddEvent();
    return driver;
}

// Puts each vehicle back on its start, standing still (benchmarks keep their racers on a finite route).
inline void PutBack(const std::vector<engine::GameObject*>& cars, const std::vector<engine::Vector3>& starts) {
    for (std::size_t i = 0; i < cars.size(); ++i) {
        cars[i]->transform()->SetPositionAndRotation(starts[i], engine::Quaternion::identity());
        auto* body = cars[i]->GetComponent<engine::Rigidbody>();
        body->SetVelocity(engine::Vector3::zero());
        body->SetAngularVelocity(engine::Vector3::zero());
    }
}

}  // namespace RaceScene
