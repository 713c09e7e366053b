/*
 * Builds a vertical loop road with speed belts round it and drives a vehicle through, to see
 * whether it gets over the top and out on the far side. One list of points along the centre line
 * gives the collision mesh, the route spline and the places of the belts, so the three always
 * agree. The road must be built before the ride, which then steps the physics until the vehicle is
 * out, falls or runs out of time.
 */
#include <cmath>

#include "engine/physics/BoxCollider.h"
#include "game/race/GameManager.h"
#include "game/vehicle/VehicleFixture.h"
#include "game/world/belts/MonoRoundSpeedBeltGroup.h"
#include "game/world/belts/RoundMonoSpeedBelt.h"

using engine::Vector3;

namespace {

constexpr float Pi = 3.14159265f;

// A vertical loop between two straights: the centre line, the road's up (toward the loop's middle inside
// it) and the distance along it. The loop drifts sideways by one road width so its exit passes its entry.
struct LoopPoint {
    // Up and forward are unit vectors at right angles; the road's width and the belts' rotations
    // are worked out from them.
    Vector3 position, up, forward;
};
std::vector<LoopPoint> LoopLine(float radius, float entry, float exit, float drift) {
    std::vector<LoopPoint> line;
    // An entry of 50 gives points at 0, 4 and so on to 48, which makes 13, so the loop's first
    // point has index 13.
    for (float z = 0; z < entry; z += 4) line.push_back({{0, 0, z}, Vector3::up(), Vector3::forward()});
    const int n = 72;
    for (int i = 0; i <= n; ++i) {
        // Each step is 5 degrees, counted from the foot of the loop. With radius 30, i = 36 is
        // half a turn and lies at height 30 + 30 = 60.
        const float a = 2 * Pi * static_cast<float>(i) / n;
        const Vector3 p(drift * static_cast<float>(i) / n, radius - radius * std::cos(a), entry + radius * std::sin(a));
        // The centre takes the point's own x, so the sideways drift does not tilt the road.
        const Vector3 centre(p.x, radius, entry);
        line.push_back({p, (centre - p).normalized(), Vector3(0, std::sin(a), std::cos(a))});
    }
    // Starts 4 further on, because the loop's last point already lies at z = entry with the full
    // drift; repeating it would give a strip of no length.
    for (float z = entry + 4; z < entry + exit; z += 4) line.push_back({{drift, 0, z}, Vector3::up(), Vector3::forward()});
    return line;
}

class Loop : public VehicleTest {
protected:
    // The loop road on layer "road" with its route, and the loop's belts under one group.
    void Build() {
        const std::vector<LoopPoint> line = LoopLine(Radius, 50, 120, 9);
        level = engine::GameObject::Create("LoopLevel");
        auto* road = engine::GameObject::Create("road", level->transform());
        road->layer = engine::LayerMask::NameToLayer("road");
        auto mesh = std::make_shared<engine::Mesh>();
        for (const LoopPoint& p : line) {
            // Half the road's width of 9. The drift passed above is also 9, so the exit lane lies
            // edge to edge with the entry lane.
            const Vector3 side = Vector3::Cross(p.up, p.forward).normalized() * 4.5f;
            mesh->vertices.push_back(p.position - side);
            mesh->vertices.push_back(p.position + side);
        }
        for (int i = 0; i + 1 < static_cast<int>(line.size()); ++i) {
            const int a = 2 * i;
            // Two triangles join each pair of points, whose left and right vertices sit at 2 * i
            // and 2 * i + 1. In this order the cross product of the edges points along the road's
            // up, toward the vehicle even at the top of the loop.
            mesh->triangles.insert(mesh->triangles.end(), {a, a + 2, a + 1, a + 1, a + 2, a + 3});
        }
        road->AddComponent<engine::MeshCollider>()->sharedMesh = mesh;
        auto* splineObject = engine::GameObject::Create("spline", level->transform());
        auto* spline = splineObject->AddComponent<engine::SplineComputer>();
        std::vector<engine::SplinePoint> controls;
        for (const LoopPoint& p : line) {
            engine::SplinePoint sp(p.position);
            // The position alone cannot tell which side of the loop is driven on, so the spline
            // gets the road's up as well.
            sp.normal = p.up;
            controls.push_back(sp);
        }
        spline->splineType = engine::SplineType::CatmullRom;
        spline->SetPoints(controls);
        auto* route = level->AddComponent<MonoLevelStructForCar2>();
        LevelProgressNode node;
        node.spline = spline;
        node.proportion = 1;
        node.roadWidth = {-4, 4};
        // Measured after SetPoints, since the length depends on them. The route has one node, so
        // this is also its total length.
        node.length = static_cast<float>(spline->CalculateLength());
        route->LevelProgressNodeList.push_back(node);
        route->totalLength = node.length;
        // Belts round the loop, each a box on the road across the line, like the level generator lays them.
        engine::GameObject* chain = engine::GameObject::Create("loop_belts", level->transform());
        chain->SetActive(false);
        // Index 13 is the foot of the loop. Seven points are 35 degrees, about 18 m of arc, and
        // the last belt at 13 + 70 = 83 sits at 350 degrees, just before the exit. A change to the
        // entry length or the spacing of the line moves them.
        const int first = 13, count = 11;
        for (int k = 0; k < count; ++k) {
            const LoopPoint& p = line[static_cast<std::size_t>(first + k * 7)];
            engine::GameObject* b = engine::GameObject::Create("belt", chain->transform());
            // Raised by 2 with a height of 5, the box reaches from 0.5 behind the road's surface
            // to 4.5 in front of it, also where the road is upside down.
            b->transform()->SetPosition(p.position + p.up * 2.0f);
            b->transform()->SetRotation(engine::Quaternion::LookRotation(p.forward, p.up));
            auto* box = b->AddComponent<engine::BoxCollider>();
            box->isTrigger = true;
            box->size = {9, 5, 10};
            auto* belt = b->AddComponent<RoundMonoSpeedBelt>();
            belt->roundType = k == 0 ? HugeRoundType::Begin : k == count - 1 ? HugeRoundType::End : HugeRoundType::Mid;
            belt->maxAddSpeed = 200;
        }
        group = chain->AddComponent<MonoRoundSpeedBeltGroup>();
        chain->SetActive(true);
    }
    // Drives in at `kmh` with the finger down; the highest point reached and whether it came out of the loop
    // on its wheels on the exit straight.
    bool Ride(float kmh, float& highest, bool& heldByBelts) {
        BikeControl* bike = StartPlayer("car_2000004", 2000004, {0, 0.3f, 10});
        GameManager::Instance()->CurrentCarList = {bike->GetComponent<CarForSelect>()};
        bike->myRigidbody()->SetVelocity({0, 0, kmh / 3.6f});
        InputManager::Instance()->SetHandThrottleInput(true);
        highest = 0;
        heldByBelts = false;
        // At most 12 s at 50 steps a second; running out of time counts as failure.
        for (int i = 0; i < 50 * 12; ++i) {
            Steps(1);
            const Vector3 at = bike->transform()->position();
            highest = std::max(highest, at.y);
            // Only a hold above the loop's centre height counts, where the road hangs over the
            // vehicle.
            if (group && group->IsHolding(*bike->GetComponent<CarForSelect>()) && at.y > Radius) heldByBelts = true;
            // The loop reaches no further than z = 80, so 110 is well along the exit straight, and
            // x near 9 means its lane. Two grounded wheels rule out a vehicle flying past.
            if (at.z > 50 + 60 && at.y < 2 && bike->GroundedNum() >= 2 && std::abs(at.x - 9) < 4) return true;
            if (at.y < -20) return false;
        }
        return false;
    }

    static constexpr float Radius = 30;
    MonoRoundSpeedBeltGroup* group = nullptr;
};

TEST_F(Loop, AVehicleOnALoopWithItsBeltsGoesRoundItAndOut) {
    Build();
    float highest = 0;
    bool held = false;
    EXPECT_TRUE(Ride(150, highest, held)) << "round the loop and out on the exit straight";
    // The road's top is at 60 and the vehicle hangs beneath it, so the limit of 57 leaves 3 for
    // its height.
    EXPECT_GT(highest, 2 * Radius - 3) << "over the top";
    EXPECT_TRUE(held) << "the loop's belts held it";
}

}  // namespace
