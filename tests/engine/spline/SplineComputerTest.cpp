/*
 * Checks that a SplineComputer answers from its present state: once points, sample rate, type or
 * the object's pose change, the next query must show it without a rebuild call in between. Its
 * text form is checked last.
 */
#include "SplineFixture.h"

using namespace engine;

TEST_F(SplineTest, ChangesAreSeenByTheNextQuery) {
    const double before = road->CalculateLength();
    std::vector<SplinePoint> longer = test::WavyPoints(10);
    road->SetPoints(longer);
    EXPECT_GT(road->CalculateLength(), before + 15.0);
    ExpectNear(longer.back().position, road->Evaluate(1.0).position);

    road->SetPoint(0, SplinePoint(Vector3(0, 5, -10)));
    ExpectNear(Vector3(0, 5, -10), road->Evaluate(0.0).position);

    road->sampleRate = 3;
    // Ten points make nine stretches of 3 samples, plus the closing one: 28.
    EXPECT_EQ(9 * 3 + 1, road->curve().sampleCount());
    road->splineType = SplineType::CatmullRom;
    EXPECT_EQ(SplineType::CatmullRom, road->curve().type());
}

TEST_F(SplineTest, PointsRelativeToTheObjectMoveWithIt) {
    GameObject* holder = GameObject::Create("holder");
    holder->transform()->SetPosition(Vector3(100, 0, 0));
    auto* local = holder->AddComponent<SplineComputer>();
    local->space = Space::Self;
    // Given in world space, kept relative to the holder.
    local->SetPoints({SplinePoint(Vector3(100, 0, 0)), SplinePoint(Vector3(100, 0, 20))}, Space::World);
    EXPECT_TRUE(local->GetPoints()[1].position == Vector3(0, 0, 20));
    ExpectNear(Vector3(100, 0, 10), local->Evaluate(0.5).position);

    holder->transform()->SetPositionAndRotation(Vector3(0, 3, 0), Quaternion::Euler(0, 90, 0));
    const SplineSample moved = local->Evaluate(0.5);
    ExpectNear(Vector3(10, 3, 0), moved.position);
    ExpectNear(Vector3::right(), moved.forward);
    // After the quarter turn the curve runs from (0, 3, 0) to (20, 3, 0). The point at x = -5 lies
    // before its start, so it projects onto the start itself.
    ExpectNear(Vector3(0, 3, 0), local->Project(Vector3(-5, 0, 1)).position);
}

TEST_F(SplineTest, TextFormNamesTheObjectAndTheType) {
    road->gameObject()->name = "spline_2";
    EXPECT_EQ("spline_2 (engine.SplineComputer)", road->ToString());
}
