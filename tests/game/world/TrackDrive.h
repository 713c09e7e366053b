#pragma once

// The player's vehicle on a straight road, meeting track objects laid over it: the tests drive it through
// their triggers with the finger down, as a race does.
#include <functional>

#include "engine/physics/BoxCollider.h"
#include "game/race/GameManager.h"
#include "game/vehicle/VehicleFixture.h"

class TrackDrive : public VehicleTest {
protected:
    // The player's vehicle standing at `z`, the race's only vehicle unless a test adds more.
    BikeControl* Player(float z = 5) {
        Route({{0, 0, 0}, {0, 0, 1500}, {0, 0, 3000}}, {-6, 6});
        BikeControl* bike = StartPlayer("car_2000004", 2000004, {0, 0.2f, z});
        GameManager::Instance()->CurrentCarList = {bike->GetComponent<CarForSelect>()};
        return bike;
    }
    // A trigger box across the road on `go` from `z0` to `z1`.
    static engine::BoxCollider* Gate(engine::GameObject& go, float z0, float z1) {
        go.transform()->SetPosition({0, 1.5f, (z0 + z1) / 2});
        auto* box = go.AddComponent<engine::BoxCollider>();
        box->isTrigger = true;
        box->size = {14, 4, z1 - z0};
        return box;
    }
    // A trigger box over the road from `z0` to `z1`, built inactive so `configure` sets it up before it wakes.
    template <class T>
    static T* Volume(float z0, float z1, auto&& configure, engine::Transform* parent = nullptr) {
        engine::GameObject* go = engine::GameObject::Create("volume", parent);
        go->SetActive(false);
        Gate(*go, z0, z1);
        T* c = go->AddComponent<T>();
        configure(*c);
        go->SetActive(true);
        return c;
    }
    // Holds the finger down and steps until `done` (at most `limit` steps).
    static void DriveUntil(const std::function<bool()>& done, int limit = 50 * 20) {
        InputManager::Instance()->SetHandThrottleInput(true);
        for (int i = 0; i < limit && !done(); ++i) Steps(1);
    }
    // ... until the vehicle is past `z`.
    static void DriveTo(BikeControl* bike, float z, int limit = 50 * 20) {
        DriveUntil([&] { return bike->transform()->position().z >= z; }, limit);
    }
};
