#include <functional>

#include "SplineFixture.h"
#include "engine/core/TypeBuilder.h"
#include "engine/spline/SplineFollower.h"
#include "engine/spline/SplinePositioner.h"
#include "engine/spline/SplineProjector.h"

using namespace engine;

namespace {

// The setting of the driving model: a car projected onto the road, a marker on its nearest point and a
// target point following the projector.
struct Rig {
    GameObject* car;
    GameObject* nearest;
    SplineProjector* projector;
    SplinePositioner* target;
};

Rig MakeRig(SplineComputer* road, bool positionerFirst) {
    Rig rig{};
    // Creation order must not matter: positioners always run after the projectors.
    GameObject* targetObject = positionerFirst ? GameObject::Create("targetPoint") : nullptr;
    rig.car = GameObject::Create("car");
    rig.nearest = GameObject::Create("nearestPoint");
    rig.projector = rig.car->AddComponent<SplineProjector>();
    if (!targetObject) targetObject = GameObject::Create("targetPoint");
    rig.projector->spline = road;
    rig.projector->targetObject = rig.nearest;
    rig.target = targetObject->AddComponent<SplinePositioner>();
    rig.target->spline = road;
    rig.target->followTarget = rig.projector;
    rig.target->followTargetDistance = 16.0f;
    return rig;
}

// Where a car standing `across` metres right of the road at `percent` is.
Vector3 BesideRoad(const SplineComputer* road, double percent, float across) {
    const SplineSample s = road->Evaluate(percent);
    return s.position + s.right() * across;
}

}  // namespace

TEST_F(SplineTest, ProjectorPutsItsTargetOnTheNearestPointWithTheMotionOffset) {
    Rig rig = MakeRig(road, false);
    rig.projector->motionOffset = Vector2(1.5f, 0.8f);
    rig.car->transform()->SetPosition(BesideRoad(road, 0.4, -2.5f));
    rig.projector->RebuildImmediate();

    EXPECT_NEAR(0.4, rig.projector->percent(), 1e-4);
    const SplineSample s = road->Evaluate(0.4);
    const Transform* marker = rig.nearest->transform();
    ExpectNear(s.position + s.right() * 1.5f + s.up * 0.8f, marker->position());
    ExpectNear(s.forward, marker->forward());
    ExpectNear(s.up, marker->up());
    ExpectNear(s.right(), marker->right());
    // The car itself is not moved.
    ExpectNear(BesideRoad(road, 0.4, -2.5f), rig.car->transform()->position());
    // In the marker's frame the car sits at its lateral offset from the driving line.
    const Vector3 local = marker->InverseTransformPoint(rig.car->transform()->position());
    EXPECT_NEAR(-4.0f, local.x, 1e-3f);
    EXPECT_NEAR(-0.8f, local.y, 1e-3f);
}

TEST_F(SplineTest, AProjectorSetOnARoadFindsACarFartherAlongThanItsFirstSearch) {
    // Straight roads, the car past the first 25 m searched, as at a race's start: on these the point found at
    // the search's end came back a rounding short of it.
    for (const float length : {107.0f, 198.0f}) {
        for (const float at : {30.0f, 35.0f}) {
            SplineComputer* straight = GameObject::Create("straight")->AddComponent<SplineComputer>();
            straight->SetPoints({SplinePoint({0, 0, 0}), SplinePoint({0, 0, length / 2}), SplinePoint({0, 0, length})});
            Rig rig = MakeRig(straight, false);
            rig.car->transform()->SetPosition({2, 0.5f, at});
            rig.projector->RebuildImmediate();
            EXPECT_NEAR(at / length, rig.projector->percent(), 1e-4) << length << " m road, car at " << at;
        }
    }
}

TEST_F(SplineTest, AStillCarIsProjectedAgainWhenItsRoadOrRangeChanges) {
    Rig rig = MakeRig(road, false);
    rig.car->transform()->SetPosition(BesideRoad(road, 0.4, 1.0f));
    rig.projector->RebuildImmediate();
    ASSERT_NEAR(0.4, rig.projector->percent(), 1e-4);

    // The road's points move 3 m to the side under the car.
    std::vector<SplinePoint> moved = road->GetPoints();
    for (SplinePoint& p : moved) {
        p.position += Vector3(3, 0, 0);
        p.tangent += Vector3(3, 0, 0);
        p.tangent2 += Vector3(3, 0, 0);
    }
    road->SetPoints(moved);
    rig.projector->RebuildImmediate();
    ExpectNear(road->Project(rig.car->transform()->position()).position, rig.nearest->transform()->position());

    // A road in its object's space moves with the object.
    road->space = Space::Self;
    road->transform()->SetPosition({0, 2, 0});
    rig.projector->RebuildImmediate();
    ExpectNear(road->Project(rig.car->transform()->position()).position, rig.nearest->transform()->position());

    // The range is cut short of the car.
    rig.projector->clipTo = 0.2;
    rig.projector->RebuildImmediate();
    EXPECT_NEAR(0.2, rig.projector->percent(), 1e-9);
}

TEST_F(SplineTest, ProjectorsAndPositionersAreCurrentBeforeEachPhysicsStep) {
    struct StepProbe : Component {
        Ref<Transform> watched;
        std::vector<Vector3> seen;
        void FixedUpdate() override { seen.push_back(watched->position()); }
    };
    for (bool positionerFirst : {false, true}) {
        Runtime::Reset();
        road = GameObject::Create("road")->AddComponent<SplineComputer>();
        road->SetPoints(test::WavyPoints(8));
        Rig rig = MakeRig(road, positionerFirst);
        auto* probe = GameObject::Create("probe")->AddComponent<StepProbe>();
        probe->watched = rig.target->transform();

        Runtime::Step(0.001);  // starts the probe, no physics step yet
        rig.car->transform()->SetPosition(BesideRoad(road, 0.3, 1.0f));
        Runtime::Step(0.02);
        ASSERT_EQ(1u, probe->seen.size());
        const double ahead = road->Travel(0.3, 16.0);
        ExpectNear(road->Evaluate(ahead).position, probe->seen[0]);
        EXPECT_NEAR(ahead, rig.target->percent(), 1e-4) << positionerFirst;

        // Once a frame as well, with no physics step in it.
        rig.car->transform()->SetPosition(BesideRoad(road, 0.5, 1.0f));
        Runtime::Step(0.001);
        EXPECT_EQ(1u, probe->seen.size());
        EXPECT_NEAR(0.5, rig.projector->percent(), 1e-4);
        EXPECT_NEAR(road->Travel(0.5, 16.0), rig.target->percent(), 1e-4) << positionerFirst;
    }
}

TEST_F(SplineTest, PositionerFollowsInEitherDirectionWithinItsClipRange) {
    Rig rig = MakeRig(road, false);
    rig.car->transform()->SetPosition(BesideRoad(road, 0.5, 0.0f));
    rig.target->motionOffset = Vector2(-2.0f, 1.0f);
    struct Case {
        SplineDirection direction;
        double clipTo;
        double expected;
    };
    const double sixteen = 16.0 / road->CalculateLength();
    for (const Case& c : {Case{SplineDirection::Forward, 1.0, 0.5 + sixteen},
                          Case{SplineDirection::Backward, 1.0, 0.5 - sixteen},
                          Case{SplineDirection::Forward, 0.55, 0.55}}) {
        rig.target->direction = c.direction;
        rig.target->clipTo = c.clipTo;
        rig.projector->RebuildImmediate();
        rig.target->RebuildImmediate();
        EXPECT_NEAR(c.expected, rig.target->percent(), 1e-4);
        const SplineSample s = road->Evaluate(c.expected);
        ExpectNear(s.position - s.right() * 2.0f + s.up, rig.target->transform()->position());
        ExpectNear(s.forward, rig.target->transform()->forward());
    }
}

TEST_F(SplineTest, PositionerPercentSetHoldsUntilItsFollowTargetTakesItBack) {
    Rig rig = MakeRig(road, false);
    rig.car->transform()->SetPosition(BesideRoad(road, 0.2, 0.0f));
    Frames(1);
    rig.target->SetPercent(0.0);
    EXPECT_EQ(0.0, rig.target->percent());
    ExpectNear(road->Evaluate(0.0).position, rig.target->transform()->position());
    Frames(1);
    EXPECT_NEAR(road->Travel(0.2, 16.0), rig.target->percent(), 1e-4);

    // Without a follow target the percent set stays.
    rig.target->followTarget = nullptr;
    rig.target->SetPercent(0.7);
    Frames(3);
    EXPECT_EQ(0.7, rig.target->percent());
}

TEST_F(SplineTest, TracersStandingStillStillFollowTheirCurveOffsetAndObject) {
    // Nothing moves between the frames here: what the tracers keep from the last pass must not hide a change.
    Rig rig = MakeRig(road, false);
    rig.car->transform()->SetPosition(BesideRoad(road, 0.3, 1.0f));
    // And one held at its percent.
    auto* sign = GameObject::Create("sign")->AddComponent<SplinePositioner>();
    sign->spline = road;
    sign->SetPercent(0.7);
    // The marker hangs under a holder, as the opponents' markers hang under the level's root.
    GameObject* holder = GameObject::Create("holder");
    rig.nearest->transform()->SetParent(holder->transform());
    Frames(2);
    const auto placed = [&](const Transform* t, double percent, Vector2 offset) {
        const SplineSample s = road->Evaluate(percent);
        ExpectNear(s.position + s.right() * offset.x + s.up * offset.y, t->position());
    };
    struct Change {
        const char* what;
        std::function<void()> make;
    };
    for (const Change& c : {
             Change{"the road moved", [&] { road->transform()->SetPosition({0, 3, 0}); }},
             Change{"the points changed", [&] { road->SetPoint(7, SplinePoint(Vector3(9, 1, 75))); }},
             Change{"the offsets changed", [&] {
                        rig.target->motionOffset = Vector2(-2, 0.5f);
                        rig.projector->motionOffset = Vector2(1, 0);
                        sign->motionOffset = Vector2(0, 2);
                    }},
             Change{"the objects were moved", [&] {
                        rig.target->transform()->SetPosition({50, 50, 50});
                        rig.nearest->transform()->SetPosition({-50, 0, 0});
                        sign->transform()->SetPosition({0, -50, 0});
                    }},
             Change{"the marker's holder moved", [&] { holder->transform()->SetPosition({0, 0, 20}); }},
         }) {
        SCOPED_TRACE(c.what);
        c.make();
        Frames(1);
        placed(rig.nearest->transform(), rig.projector->percent(), rig.projector->motionOffset);
        placed(rig.target->transform(), rig.target->percent(), rig.target->motionOffset);
        placed(sign->transform(), 0.7, sign->motionOffset);
    }
}

TEST_F(SplineTest, TracersWithoutASplineLeaveTheirObjectsWhereTheyAre) {
    Rig rig = MakeRig(road, false);
    rig.car->transform()->SetPosition(BesideRoad(road, 0.6, 0.0f));
    Frames(2);
    const Vector3 marker = rig.nearest->transform()->position();
    const double percent = rig.projector->percent();

    // A spline of a torn-down level reads empty.
    Object::Destroy(road->gameObject());
    Frames(1);
    EXPECT_FALSE(rig.projector->spline);
    rig.car->transform()->SetPosition(Vector3(500, 0, 0));
    Frames(2);
    rig.projector->RebuildImmediate();
    ExpectNear(marker, rig.nearest->transform()->position());
    EXPECT_EQ(percent, rig.projector->percent());
}

TEST_F(SplineTest, DisabledTracersAreNotTraced) {
    Rig rig = MakeRig(road, false);
    rig.car->transform()->SetPosition(BesideRoad(road, 0.3, 0.0f));
    Frames(2);
    rig.projector->SetEnabled(false);
    rig.car->transform()->SetPosition(BesideRoad(road, 0.6, 0.0f));
    Frames(2);
    EXPECT_NEAR(0.3, rig.projector->percent(), 1e-4);
    rig.projector->SetEnabled(true);
    Frames(1);
    EXPECT_NEAR(0.6, rig.projector->percent(), 1e-4);
}

namespace {

struct Train : Component {
    int stops = 0;
    void Stop() { ++stops; }
};
const bool trainRegistered = (SR_TYPE(Train).Name("Test.Train").Method("OnStop", &Train::Stop), true);

}  // namespace

TEST_F(SplineTest, FollowerRunsItsRangeInTheDurationAndCallsTheEndOnce) {
    GameObject* locomotive = GameObject::Create("locomotive");
    auto* follower = locomotive->AddComponent<SplineFollower>();
    auto* train = locomotive->AddComponent<Train>();
    follower->spline = road;
    follower->clipFrom = 0.2;
    follower->clipTo = 0.8;
    follower->followDuration = 2.0f;
    follower->onEndReached.push_back({train, "OnStop"});
    follower->SetPercent(0.2);
    ExpectNear(road->Evaluate(0.2).position, locomotive->transform()->position());

    Frames(30);
    EXPECT_EQ(0.2, follower->percent()) << "not following yet";
    follower->follow = true;
    Frames(60);  // 1 s at 60 frames per second: half the range
    EXPECT_NEAR(0.5, follower->percent(), 1e-6);
    ExpectNear(road->Evaluate(0.5).position, locomotive->transform()->position());
    EXPECT_EQ(0, train->stops);
    Frames(61);
    EXPECT_EQ(0.8, follower->percent());
    EXPECT_EQ(1, train->stops);
    Frames(30);
    EXPECT_EQ(1, train->stops) << "once per arrival";

    // Placed back at the start, it runs again and calls the end again.
    follower->SetPercent(0.0);
    EXPECT_EQ(0.2, follower->percent()) << "kept inside the clip range";
    Frames(121);
    EXPECT_EQ(2, train->stops);
}

TEST_F(SplineTest, CarriagesFollowTheLocomotiveInTheSameFrame) {
    auto* locomotive = GameObject::Create("locomotive")->AddComponent<SplineFollower>();
    locomotive->spline = road;
    locomotive->followDuration = 4.0f;
    locomotive->SetPercent(0.5);
    locomotive->follow = true;
    auto* carriage = GameObject::Create("carriage")->AddComponent<SplinePositioner>();
    carriage->spline = road;
    carriage->followTarget = locomotive;
    carriage->followTargetDistance = 6.0f;
    carriage->direction = SplineDirection::Backward;
    Frames(10);
    EXPECT_NEAR(road->Travel(locomotive->percent(), 6.0, SplineDirection::Backward), carriage->percent(), 1e-9);
}

TEST_F(SplineTest, EndCallToAMissingMethodIsAnErrorNamingIt) {
    auto* follower = GameObject::Create("locomotive")->AddComponent<SplineFollower>();
    auto* train = follower->gameObject()->AddComponent<Train>();
    follower->spline = road;
    follower->followDuration = 0.0f;
    follower->follow = true;
    follower->onEndReached.push_back({train, "OnStart"});
    Frames(1);
    EXPECT_EQ(1.0, follower->percent()) << "no duration arrives at once";
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "has no method \"OnStart\""));
}

TEST_F(SplineTest, AnInstantiatedTrainRunsOnItsOwnCopyOfTheSpline) {
    // A level piece as a template: a spline with a locomotive and a carriage on it, wired to each other.
    GameObject* piece = GameObject::CreateAsset("train piece");
    auto* track = piece->AddComponent<SplineComputer>();
    track->SetPoints({SplinePoint(Vector3(0, 0, 0)), SplinePoint(Vector3(0, 0, 50))});
    auto* locomotive = GameObject::Create("locomotive", piece->transform())->AddComponent<SplineFollower>();
    locomotive->spline = track;
    locomotive->followDuration = 5.0f;
    auto* carriage = GameObject::Create("carriage", piece->transform())->AddComponent<SplinePositioner>();
    carriage->spline = track;
    carriage->followTarget = locomotive;
    carriage->followTargetDistance = 5.0f;
    carriage->direction = SplineDirection::Backward;

    GameObject* level = Object::Instantiate(*piece);
    level->transform()->Find("locomotive")->GetComponent<SplineFollower>()->follow = true;
    auto* copy = level->transform()->Find("carriage")->GetComponent<SplinePositioner>();
    auto* copiedTrack = level->GetComponent<SplineComputer>();
    EXPECT_EQ(copiedTrack, copy->spline.get());
    // The copy's track moves elsewhere; the template's stays.
    copiedTrack->SetPoints({SplinePoint(Vector3(20, 0, 0)), SplinePoint(Vector3(20, 0, 50))});
    Frames(150);  // 2.5 s: half-way
    ExpectNear(Vector3(20, 0, 20), copy->transform()->position());
    EXPECT_EQ(0.0, locomotive->percent()) << "the template does not run";
}

// A hairpin: two legs 30 m apart joined by a half circle. A car put on the far leg is found there, though
// the stretch searched first around its last result holds a nearest point of its own (on the near leg).
TEST_F(SplineTest, ProjectorTakesTheOtherLegOfAHairpinWhenTheCarIsPutOnIt) {
    std::vector<SplinePoint> points;
    for (int k = 0; k <= 10; ++k) points.emplace_back(Vector3(0, 0, 10.0f * static_cast<float>(k)));
    for (int k = 1; k < 6; ++k) {
        const float a = 3.14159265f * static_cast<float>(k) / 6;
        points.emplace_back(Vector3(15 - 15 * std::cos(a), 0, 100 + 15 * std::sin(a)));
    }
    for (int k = 10; k >= 0; --k) points.emplace_back(Vector3(30, 0, 10.0f * static_cast<float>(k)));
    road->splineType = SplineType::CatmullRom;
    road->SetPoints(points);
    Rig rig = MakeRig(road, false);
    rig.car->transform()->SetPosition({0, 0.5f, 10});
    rig.projector->RebuildImmediate();
    ASSERT_LT(rig.projector->percent(), 0.1);

    rig.car->transform()->SetPosition({30, 0.5f, 20});
    rig.projector->RebuildImmediate();
    EXPECT_GT(rig.projector->percent(), 0.85);
    ExpectNear(Vector3(30, 0, 20), rig.nearest->transform()->position(), 0.05f);
}

// A vertical loop whose exit comes down 6 m beside its foot: a car just before the foot is nearer the exit's
// last stretch than the loop's start when it rides on the exit's side.
TEST_F(SplineTest, ProjectorKeepsToTheLoopsFootAndFollowsRoundItUnlessTheCarIsMovedAway) {
    std::vector<SplinePoint> points;
    const float r = 20, pi = 3.14159265f;
    for (int k = 0; k <= 48; ++k) {
        const float a = 2 * pi * static_cast<float>(k) / 48;
        points.emplace_back(Vector3(6.0f * static_cast<float>(k) / 48, r - r * std::cos(a), r * std::sin(a)));
    }
    road->splineType = SplineType::CatmullRom;
    road->SetPoints(points);
    Rig rig = MakeRig(road, false);
    auto at = [&](Vector3 p) {
        rig.car->transform()->SetPosition(p);
        rig.projector->RebuildImmediate();
        return rig.projector->percent();
    };
    const Vector3 beforeFoot(4.5f, 0, -8);
    ASSERT_GT(road->Project(beforeFoot).position.x, 3) << "the plain nearest point is on the exit";
    EXPECT_LT(at(beforeFoot), 0.02) << "a spline newly set is entered from its start";
    double last = 0;
    for (int k = 1; k < 48; ++k) {
        const double p = at(road->EvaluatePosition(k / 48.0) + Vector3(0.5f, 0, 0));
        EXPECT_GT(p, last) << "round the loop, step " << k;
        last = p;
    }
    at(road->EvaluatePosition(0.3));
    EXPECT_NEAR(at(road->EvaluatePosition(0.99)), 0.99, 0.01) << "moved far along it, it follows";
}
