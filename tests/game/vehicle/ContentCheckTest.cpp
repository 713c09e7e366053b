/*
 * Checks that faulty content is refused with an error naming the file and the path at fault, and
 * that sound content passes. Vehicles are checked in InitByConfig, which the tests call directly;
 * routes are checked when the level load event is sent, and the error travels back through
 * SendEvent to the test. The last two tests need no scene set up by the fixture and work out route
 * progress and road width on hand-built nodes.
 */
#include "VehicleFixture.h"

#include "engine/assets/ContentError.h"

namespace {

using BadContent = VehicleTest;

TEST_F(BadContent, AVehicleWithoutARequiredChildOrComponentFailsItsSetUpNamingTheTemplateAndThePath) {
    struct Case {
        const char* remove;  // a child path, or "" for the hit box reference
        // The path the error must give, which is not always the child removed: without role_root
        // the error names the role below it, and without the RL wheel it names entry 3 of the
        // wheel list.
        const char* named;
    } cases[] = {
        {"solid_group/hit_between_car", "solid_group/hit_between_car"},
        {"lean_group/lean_group_1/role_root", "lean_group/lean_group_1/role_root/role"},
        {"Shield", "CarForSelect.Shield"},
        {"solid_group/Wheel Colliders/RL", "BikeControl.wheelColliders[3]"},
    };
    for (const Case& c : cases) {
        engine::GameObject* car = Vehicle("car_2000003", {0, 0, 0});
        // Removed at once, since the set-up runs in the same frame and would still find a child
        // that is only marked for destruction.
        engine::Object::DestroyImmediate(car->transform()->Find(c.remove)->gameObject());
        try {
            car->GetComponent<CarForSelect>()->InitByConfig(Record(2000003), true, false);
            ADD_FAILURE() << c.remove << " was not missed";
        } catch (const engine::ContentError& e) {
            EXPECT_EQ(car->name, e.file());
            EXPECT_NE(std::string::npos, std::string(e.what()).find("car_2000003")) << e.what();
            EXPECT_EQ(c.named, e.path()) << e.what();
        }
    }
    // The same template left whole must pass, which shows that the errors above come from the
    // removed children.
    engine::GameObject* whole = Vehicle("car_2000003", {0, 0, 0});
    EXPECT_NO_THROW(whole->GetComponent<CarForSelect>()->InitByConfig(Record(2000003), true, false));
}

TEST_F(BadContent, EveryVehicleTemplateSetsUp) {
    for (int id = 2000001; id <= 2000006; ++id) {
        for (const char* variant : {"", "_high"}) {
            const std::string key = "car_" + std::to_string(id) + variant;
            engine::GameObject* car = Vehicle(key, {0, 0, 0});
            EXPECT_NO_THROW(car->GetComponent<CarForSelect>()->InitByConfig(Record(id), true, false)) << key;
            // Each id adds 15 km/h to the first one's 215, so 2000004 gives 260; the _high variant
            // has the same speed as the plain one.
            EXPECT_FLOAT_EQ(215 + 15 * (id - 2000001), car->GetComponent<BikeControl>()->maxSpeed) << key;
        }
    }
}

TEST_F(BadContent, ARouteWithoutWidthOrWithSharesOffOneIsRefusedWhenTheLevelLoads) {
    struct Case {
        // Left edge in x, right edge in y. The cases try a road with no width and one with its
        // edges swapped; the third has a good width and fails on its share alone.
        engine::Vector2 width;
        float share;
        const char* field;
    } cases[] = {
        {{0, 0}, 1, "LevelProgressNodeList[0].roadWidth"},
        {{3, -3}, 1, "LevelProgressNodeList[0].roadWidth"},
        {{-6, 6}, 0.9f, "LevelProgressNodeList"},
    };
    for (const Case& c : cases) {
        Route({{0, 0, 0}, {0, 0, 100}}, c.width);
        // Overwritten after Route has built the level and before the load event, which is when the
        // check runs.
        level->GetComponent<MonoLevelStructForCar2>()->LevelProgressNodeList[0].proportion = c.share;
        try {
            EventCenter::SendEvent(this, EventCode::Game_LevelLoadFinish, level);
            ADD_FAILURE() << c.field << " was let through";
        } catch (const engine::ContentError& e) {
            EXPECT_EQ("TestLevel", e.file());
            EXPECT_EQ(c.field, e.path()) << e.what();
        }
        engine::Object::DestroyImmediate(level);
    }
}

TEST(Route, ProgressAddsTheSharesBeforeTheStretchAndItsShareTimesThePercent) {
    MonoLevelStructForCar2 route;
    for (float share : {0.2f, 0.5f, 0.3f}) {
        LevelProgressNode node;
        node.proportion = share;
        route.LevelProgressNodeList.push_back(node);
    }
    // Stretch 1 starts after a share of 0.2 and covers 0.5, so 40 percent of it gives 0.2 + 0.5 ×
    // 0.4 = 0.4.
    EXPECT_FLOAT_EQ(0.4f, route.Progress(1, 0.4));
    EXPECT_FLOAT_EQ(0.0f, route.Progress(0, 0.0));
    EXPECT_FLOAT_EQ(1.0f, route.Progress(2, 1.0));
    // A vehicle off the route's splines reads as on the first stretch, not as at the start.
    EXPECT_FLOAT_EQ(0.1f, route.Progress(-1, 0.5));
}

TEST(Route, ASidesCurveScalesItsWidthOnARoadAndNotOnAJump) {
    LevelProgressNode node;
    node.roadWidth = {-8, 6};
    node.isRoadWidthCurveLeft = true;
    node.curveLeft = engine::AnimationCurve::Linear(0, 0, 1, 1);
    // The curve runs straight from 0 to 1, so halfway it gives 0.5 and the left edge becomes -8 ×
    // 0.5 = -4.
    EXPECT_FLOAT_EQ(-4, node.RoadWidthAt(0.5).x);
    EXPECT_FLOAT_EQ(6, node.RoadWidthAt(0.5).y) << "the right side has no curve";
    auto* jump = engine::GameObject::Create("jump")->AddComponent<MonoFlyForCar2>();
    // With a jump set, the node ignores the curve even though its flag is still on, and the full
    // -8 comes back.
    node.fly = jump;
    EXPECT_FLOAT_EQ(-8, node.RoadWidthAt(0.5).x);
    engine::Object::DestroyImmediate(jump->gameObject());
}

}  // namespace
