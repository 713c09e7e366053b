/*
 * Checks the curve that carries a vehicle from a gate to an end point, first as bare arithmetic
 * and then as flights over a test road. The flight test drives one vehicle through the same gate
 * four times and ends each flight in a different way, checking that the vehicle gets its gravity
 * back. The passes share one unit and one vehicle, so each relies on the one before having
 * released the vehicle fully.
 */
#include <cmath>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "TrackDrive.h"
#include "game/race/route/RespawnInfo_New.h"
#include "game/world/bezier/BezierUtilsTool.h"
#include "game/world/bezier/MonoBezierUnit.h"

using engine::GameObject;
using engine::Vector3;

namespace {

TEST(BezierPath, ThePassTestLetsStraightOrReturningEntriesThrough) {
    // The second number is weighed against the width: 2 of 10 is 0.2 and passes, 3 of 10 is 0.3
    // and does not. The separate check below uses a width of 1, so its -0.3 is already such a
    // share.
    struct Case { float a, x; bool pass; };
    // A unit 10 wide.
    for (Case c : {Case{0.05f, 2.0f, true},     // straight, 0.2 of the width off the centre
                   Case{0.05f, 3.0f, false},    // straight but off to the side
                   Case{0.5f, 0.0f, false},     // too sharp
                   Case{-0.3f, 3.0f, false},    // heading back, but not enough
                   Case{-0.45f, 0.5f, false}})  // heading back across a near-centred entry
        EXPECT_EQ(MonoBezierUnit::PassTest(c.a, c.x, 10, 0.5f, 0.1f), c.pass) << c.a << " " << c.x;
    EXPECT_TRUE(MonoBezierUnit::PassTest(0.3f, -0.3f, 1, 0.5f, 0.1f)) << "off to one side, heading back toward the middle";
}

TEST(BezierPath, SegmentTimeRollAndShaping) {
    // A faster vehicle gets less time for each segment: 0.4 s at 100 against 0.5 s at 50.
    EXPECT_FLOAT_EQ(MonoBezierUnit::SegmentTime(100), 0.4f);
    EXPECT_FLOAT_EQ(MonoBezierUnit::SegmentTime(50), 0.5f);
    // With the flag set, the third number is taken off the 30 by the short way round: 350 counts
    // as -10 and gives 30 + 10 = 40, while 20 gives 30 - 20 = 10. Without the flag the 30 stands.
    EXPECT_FLOAT_EQ(MonoBezierUnit::FinalZ(true, 30, 350), 40);
    EXPECT_FLOAT_EQ(MonoBezierUnit::FinalZ(true, 30, 20), 10);
    EXPECT_FLOAT_EQ(MonoBezierUnit::FinalZ(false, 30, 350), 30);
    EXPECT_FLOAT_EQ(MonoBezierUnit::Q(0.004f), 0);
    EXPECT_FLOAT_EQ(MonoBezierUnit::Q(4), 2);
    EXPECT_FLOAT_EQ(MonoBezierUnit::Q(-9), -3);
}

class BezierFlight : public TrackDrive {};

TEST_F(BezierFlight, CurvePointsRunFromTheStartToTheEndEachRolledFurther) {
    GameObject* start = GameObject::Create("start");
    GameObject* end = GameObject::Create("end");
    end->transform()->SetPosition({0, 0, 100});
    GameObject* root = GameObject::Create("root");
    // The four points stand at quarters of the curve, the last one on the end; the start gets
    // none. At the half the weights are 1/4, 1/2 and 1/4, which gives height 0.5 * 50 = 25 and
    // distance 0.5 * 50 + 0.25 * 100 = 50.
    auto points = BezierUtilsTool::GetBeizerTRList(*start->transform(), {0, 50, 50}, *end->transform(), 4, 40, "assist_point_",
                                                   *root->transform());
    ASSERT_EQ(points.size(), 4u);
    EXPECT_EQ(points[0]->gameObject()->name, "assist_point__1");
    EXPECT_EQ(points[1]->position(), BezierUtilsTool::CalculateCubicBezierPoint(0.5f, {}, {0, 50, 50}, {0, 0, 100}));
    EXPECT_EQ(points[1]->position(), Vector3(0, 25, 50));
    EXPECT_EQ(points[3]->position(), Vector3(0, 0, 100));
    // The roll runs one quarter ahead of the position: the first point has two quarters of 40,
    // which is 20, the third has the full 40, and the last goes on to five quarters, 50.
    EXPECT_NEAR(points[0]->eulerAngles().z, 40 * 2 / 4.0f, 0.01f);
    EXPECT_NEAR(points[2]->eulerAngles().z, 40 * 4 / 4.0f, 0.01f);
    EXPECT_NEAR(points[3]->eulerAngles().z, 40 * (1 + 1 / 4.0f), 0.01f);
    EXPECT_LT(points[0]->forward().z, 1.0f);
    EXPECT_GT(points[0]->forward().y, 0) << "faces up the curve toward the next";
    EXPECT_TRUE(BezierUtilsTool::GetBeizerTRList(*start->transform(), {}, *end->transform(), 0, 0, "p", *root->transform()).empty());
}

TEST_F(BezierFlight, AFastVehicleIsCarriedToTheEndPointUnlessSomethingCutsItShort) {
    BikeControl* bike = Player();
    GameObject* go = GameObject::Create("unit");
    // Kept inactive until the box, the control and end points and the segment count are set, so
    // the unit is not enabled half configured.
    go->SetActive(false);
    go->transform()->SetPosition({0, 1, 20});
    go->transform()->SetLocalScale({12, 1, 1});
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->isTrigger = true;
    // Size and scale multiply, so the gate is 12 wide, 4 high and 6 deep, reaching from z 17 to
    // 23.
    box->size = {1, 4, 6};
    auto* unit = go->AddComponent<MonoBezierUnit>();
    unit->ControlPoint = GameObject::Create("control")->transform();
    unit->ControlPoint->SetPosition({0, 12, 60});  // the hop stays inside the road's box: no respawn
    unit->EndPoint = GameObject::Create("endPoint")->transform();
    unit->EndPoint->SetPosition({0, 1, 100});
    unit->segmentNum = 8;
    unit->isAddExtraForceAfterGrounded = false;
    go->SetActive(true);
    // Checked only after the whole flight, which must stay first in the list: the respawn ending
    // sends this same event itself and raises the count.
    int requests = 0;
    EventCenter::AddListener(EventCode::Game_CarRequestRespawn,
                             {this, [&requests](const std::any&, const KTEventArgs&) { ++requests; }});

    // A second vehicle through the gate while the first is carried.
    engine::GameObject* other = Vehicle("car_2000004", {0, 0.2f, -200});
    other->GetComponent<CarForSelect>()->InitByConfig(Record(2000004), false, false);
    auto* otherControl = other->GetComponent<BikeControl>();

    enum class End { Whole, Cut, Respawn, TakenOver };
    for (End end : {End::Whole, End::Cut, End::Respawn, End::TakenOver}) {
        // Indexed by the enum's value, so the names must keep its order.
        static const char* const ends[] = {"whole flight", "cut short", "respawned on the way", "taken over"};
        SCOPED_TRACE(ends[static_cast<int>(end)]);
        // Each pass starts 12 short of the gate, level and at full speed. The body takes m/s and
        // the speed field km/h, so 30 and 30 * 3.6 = 108 are the same speed. Gravity and down
        // force are not reset here; the previous ending has to have restored them.
        bike->transform()->SetPosition({0, 0.2f, 5});
        bike->transform()->SetRotation(engine::Quaternion::identity());
        bike->myRigidbody()->SetVelocity({0, 0, 30});
        bike->speed = 108;
        DriveUntil([&] { return unit->IsFlying(); }, 50);
        ASSERT_TRUE(unit->IsFlying()) << "driven through its gate";
        EXPECT_TRUE(unit->isAllowPass);
        EXPECT_FALSE(bike->myRigidbody()->useGravity);
        EXPECT_FALSE(bike->isExcuteDownForce);
        // Points left over from an earlier pass would make this 16 or more.
        EXPECT_EQ(unit->CurvePointList.size(), 8u) << "the last flight's points only";
        // Half a second in, far from the flight's end, so each ending meets the vehicle in the
        // middle of the curve.
        Frames(30, 1.0 / 60);
        if (end == End::Respawn) {
            // Put back on the road: the flight ends there, or it would go on carrying the vehicle, weightless.
            EventCenter::SendEvent(this, EventCode::Game_CarRequestRespawn, RespawnInfo_New{});
            Frames(75, 1.0 / 60);
            EXPECT_FALSE(unit->IsFlying());
            EXPECT_TRUE(bike->myRigidbody()->useGravity);
            EXPECT_TRUE(bike->isExcuteDownForce);
            EXPECT_TRUE(bike->isExcuteAntiRollBar);
            // Taken once the respawn has had 75 frames to place the vehicle. A flight still
            // running would move it much more than 3 in the following second.
            const Vector3 placed = bike->transform()->position();
            Frames(60, 1.0 / 60);
            EXPECT_LT(bike->transform()->position().y, 1.0f) << "on the road";
            EXPECT_LT(Vector3::Distance(bike->transform()->position(), placed), 3.0f) << "not carried on";
        } else if (end == End::TakenOver) {
            otherControl->speed = 108;
            engine::Transform* shell = other->transform()->Find("solid_group/car_collider");
            // The exit handler is called directly with the second vehicle's shell, so that vehicle
            // needs no drive through the gate. The unit carries one vehicle at a time, so the new
            // capture must release the first.
            unit->OnTriggerExit(*shell->gameObject()->GetComponent<engine::Collider>());
            EXPECT_TRUE(unit->IsFlying()) << "carrying the second";
            EXPECT_EQ(unit->Captured(), otherControl);
            EXPECT_TRUE(bike->myRigidbody()->useGravity) << "the first is let go whole";
            EXPECT_TRUE(bike->isExcuteDownForce);
            EXPECT_TRUE(bike->isExcuteAntiRollBar);
            // Three seconds just cover 8 segments of 0.37 s, 2.96 s in all, so the second flight
            // is over as well.
            Frames(180, 1.0 / 60);
            EXPECT_TRUE(otherControl->myRigidbody()->useGravity);
        } else if (end == End::Cut) {
            GameObject* wall = GameObject::Create("wall");
            wall->SetTag(MonoBezierUnit::InterruptTag);
            engine::Collision hit;
            // The collision is built by hand and given to the hook that the flight installed. The
            // wall's tag is what marks it as an interruption.
            hit.collider = wall->AddComponent<engine::BoxCollider>();
            ASSERT_TRUE(bike->OnMyKvcPlayerCollision);
            EXPECT_TRUE(bike->OnMyKvcPlayerCollision(hit));
            EXPECT_FALSE(unit->IsFlying());
            EXPECT_TRUE(bike->myRigidbody()->useGravity);
            EXPECT_TRUE(bike->isExcuteDownForce);
            // Below 90 shows that the vehicle was dropped on the way and not moved on to the end
            // point at 100.
            EXPECT_LT(bike->transform()->position().z, 90);
        } else {
            EXPECT_GT(bike->transform()->position().y, 3) << "up along the curve";
            Frames(180, 1.0 / 60);  // 8 segments of 0.37 s at 108 km/h
            EXPECT_FALSE(unit->IsFlying());
            EXPECT_GT(bike->transform()->position().z, 98) << "set down at the end point, driving on";
            EXPECT_TRUE(bike->myRigidbody()->useGravity);
            EXPECT_FALSE(bike->OnMyKvcPlayerCollision) << "the hook goes with the flight";
            EXPECT_EQ(requests, 0);
        }
    }
}

}  // namespace
