/*
 * Checks which marks a vehicle's tyres leave and when they are drawn. CarPaintAndUpgrade keeps the
 * copies of each fitted mark in skidMarkDic under the mark's id, and shows or hides them as marks
 * are changed. The two kinds of emitter are driven differently here: LumTrailSkidMarkController
 * decides in its own OnUpdatePoints, while TrailSkidMark is switched by the dressing's Update.
 * Both draw from 20 km/h upward. The last test loads the source of each table row and looks for
 * what it needs to draw.
 */
#include "VehicleFixture.h"

#include "engine/anim/trails/PointTrail.h"
#include "engine/anim/trails/TrailRenderer.h"
#include "engine/render/Shader.h"
#include "game/garage/CarPaintAndUpgrade.h"
#include "game/vehicle/skidmarks/LumTrailSkidMarkController.h"
#include "game/vehicle/skidmarks/SO_AllSkidMark.h"
#include "game/vehicle/skidmarks/TrailSkidMark.h"

namespace {

using engine::Vector3;

class SkidMarks : public VehicleTest {
protected:
    // Returns one emitter for each copy, in the order of the copies. The result is empty when the
    // id has none, which is why the caller takes its element with at(): that throws instead of
    // reading past the end.
    static std::vector<LumTrailSkidMarkController*> Emitters(CarPaintAndUpgrade* dressing, int id) {
        std::vector<LumTrailSkidMarkController*> found;
        for (auto& copy : dressing->skidMarkDic[id]) found.push_back(copy->GetComponent<LumTrailSkidMarkController>());
        return found;
    }
};

TEST_F(SkidMarks, AFittedMarkGetsOneCopyPerRootWhichIsShownAgainWhenRefitted) {
    engine::GameObject* car = Vehicle("car_2000004", {0, 0, 0});
    auto* dressing = car->GetComponent<CarPaintAndUpgrade>();
    dressing->SetSkidMark(2020002);
    ASSERT_EQ(2u, dressing->skidMarkDic[2020002].size()) << "a car marks with both rear wheels";
    // Copy, root and wheel share one index: copy 0 hangs under root 0 and watches wheel collider
    // 0. With the orders mixed, one wheel's contact would draw the other wheel's mark.
    for (std::size_t i = 0; i < 2; ++i) {
        engine::GameObject* copy = dressing->skidMarkDic[2020002][i].get();
        EXPECT_EQ(dressing->skidMarkRoots[i].get(), copy->transform()->parent());
        EXPECT_EQ(dressing->skidMarkWheelArray[i].get(), copy->GetComponent<LumTrailSkidMarkController>()->wheelCollider.get());
    }
    dressing->SetSkidMark(2020003);
    EXPECT_FALSE(dressing->skidMarkDic[2020002][0]->activeSelf()) << "the other mark is hidden";
    EXPECT_TRUE(dressing->skidMarkDic[2020003][0]->activeSelf());
    // The address is kept to prove that refitting reuses the object; the count of two alone would
    // also hold if both copies had been made anew.
    engine::GameObject* first = dressing->skidMarkDic[2020002][0].get();
    dressing->SetSkidMark(2020002);
    EXPECT_EQ(first, dressing->skidMarkDic[2020002][0].get()) << "the same copies come back";
    EXPECT_EQ(2u, dressing->skidMarkDic[2020002].size());
    EXPECT_TRUE(first->activeSelf());
    dressing->SetSkidMark(2020000);
    EXPECT_EQ(2020000, dressing->lastSkidMarkId);
    EXPECT_FALSE(first->activeSelf()) << "the plain tyre shows no mark";
    // The check uses contains because [] on a standard map would insert the very entry that must
    // be absent.
    dressing->SetSkidMark(2029999);
    EXPECT_FALSE(dressing->skidMarkDic.contains(2029999)) << "a mark without a row makes nothing";
}

TEST_F(SkidMarks, TheMarkLiesUnderTheBikeWhileItDrivesFastOnTheGround) {
    Route({{0, 0, 0}, {0, 0, 1500}, {0, 0, 3000}}, {-6, 6});
    BikeControl* bike = StartPlayer("car_2000001", 2000001, {0, 0.2f, 5});
    auto* dressing = bike->gameObject()->GetComponent<CarPaintAndUpgrade>();
    dressing->SetSkidMark(2020001);
    LumTrailSkidMarkController* emitter = Emitters(dressing, 2020001).at(0);
    engine::PointTrail* trail = emitter->trail.get();
    ASSERT_NE(nullptr, trail);
    InputManager::Instance()->SetHandThrottleInput(true);
    // Four seconds of throttle bring the bike past 100 and lay several points before the newest
    // one is examined.
    Steps(50 * 4);
    ASSERT_GT(bike->speed, 100);
    ASSERT_GT(trail->numPoints(), 3) << "marking";
    const engine::TrailPoint& newest = trail->points().back();
    EXPECT_NEAR(0.05f, newest.position.y, 0.01f) << "just above the road";
    EXPECT_NEAR(bike->transform()->position().x, newest.position.x, 0.1f) << "under the bike, not its collider";
    EXPECT_LT(Vector3::Distance(Vector3::up(), newest.normal), 1e-3f);

    // The threshold, exactly: 20 km/h keeps marking, just below stops.
    struct Case {
        float speed;
        bool emits;
    } cases[] = {{20, true}, {19.9f, false}, {25, true}};
    // The speed is written straight into the bike and OnUpdatePoints is called by hand. No step
    // runs in between, so the bike cannot work out its own speed again before the check. The last
    // case shows that marking resumes after a stop.
    for (const Case& c : cases) {
        bike->speed = c.speed;
        emitter->OnUpdatePoints();
        EXPECT_EQ(c.emits, trail->emit) << c.speed << " km/h";
    }

    // A point that ends a strip is never moved.
    trail->points().back().discontinuous = true;
    // The point is lifted by 1, well away from its place 0.05 above the road, so an emitter that
    // still moved it would be noticed.
    const Vector3 ended = trail->points().back().position;
    trail->points().back().position = ended + Vector3(0, 1, 0);
    emitter->OnUpdatePoints();
    EXPECT_EQ(ended + Vector3(0, 1, 0), trail->points().back().position);

    // Its own wheel in the air stops it.
    engine::Rigidbody* body = bike->myRigidbody();
    body->SetVelocity(body->velocity() + Vector3(0, 5, 0));
    // Eight steps give the wheel time to leave the road. Its contact is asserted before emit is
    // read, so the result counts only once the wheel is up.
    Steps(8);
    ASSERT_FALSE(emitter->wheelCollider->isGrounded());
    EXPECT_FALSE(trail->emit);
}

TEST_F(SkidMarks, TheDressingPlaysEmittersAtSpeedOnTwoWheelsAndBreaksThemOtherwise) {
    Route({{0, 0, 0}, {0, 0, 1500}, {0, 0, 3000}}, {-6, 6});
    BikeControl* bike = StartPlayer("car_2000004", 2000004, {0, 0.2f, 5});
    // The vehicle settles on its wheels first, so that the speed is the one thing the cases below
    // change.
    Steps(30);
    ASSERT_EQ(4, bike->GroundedNum());
    auto* dressing = bike->gameObject()->GetComponent<CarPaintAndUpgrade>();
    // An emitter on the engine's trail renderer.
    engine::GameObject* mark = engine::GameObject::Create("mark", dressing->skidMarkRoots[0].get());
    auto* renderer = mark->AddComponent<engine::TrailRenderer>();
    auto* emitter = mark->AddComponent<TrailSkidMark>();
    emitter->trail = renderer;
    emitter->Init(bike, 0);
    // Entered by hand under a mark id, which lets the dressing's Update reach this emitter without
    // a call to SetSkidMark.
    dressing->skidMarkDic[2020001].emplace_back(mark);
    struct Case {
        float speed;
        bool emitting;
    } cases[] = {{30, true}, {19.9f, false}, {20, true}};
    // A break clears emitting but leaves the renderer enabled, whereas Stop further down disables
    // the renderer itself. The order 30, 19.9, 20 covers switching off and on again, with the last
    // value exactly on the threshold.
    for (const Case& c : cases) {
        bike->speed = c.speed;
        dressing->Update();
        EXPECT_EQ(c.emitting, renderer->emitting) << c.speed << " km/h";
        EXPECT_TRUE(renderer->enabled()) << "a break keeps what is drawn";
    }
    emitter->Stop();
    EXPECT_FALSE(renderer->enabled());
    emitter->Play();
    EXPECT_TRUE(renderer->enabled());
}

TEST_F(SkidMarks, EveryTyreMarkOfTheTableHasAnEmitterThatDraws) {
    const auto table = SO_AllSkidMark::Instance();
    ASSERT_TRUE(table);
    EXPECT_EQ(5u, table->SkidMarkList.size());
    for (const auto& row : table->SkidMarkList) {
        engine::GameObject* source = engine::Addressables::LoadAssetAsync<engine::GameObject>(row.AAPath).WaitForCompletion();
        // ASSERT ends the whole test at the first source that does not load, because the lines
        // after it go through the pointer. A failed EXPECT lets the remaining rows be checked.
        ASSERT_TRUE(source) << row.AAPath;
        EXPECT_TRUE(source->GetComponent<AbsSkidMarkController>()) << row.AAPath;
        const auto* renderer = source->GetComponent<engine::Renderer>();
        ASSERT_TRUE(renderer) << row.AAPath;
        // Must come before element 0 is taken, which an empty list does not have.
        ASSERT_FALSE(renderer->sharedMaterials().empty()) << row.AAPath << ": nothing to draw with";
        EXPECT_TRUE(renderer->sharedMaterials()[0]->shader()) << row.AAPath;
    }
}

}  // namespace
