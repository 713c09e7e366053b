#include "VehicleFixture.h"

#include "engine/math/Mathf.h"

namespace {

using engine::Vector3;

using Driving = VehicleTest;

TEST_F(Driving, OnAStraightRouteTheVehicleReachesItsTopSpeedAndStopsWithoutThrottle) {
    Route({{0, 0, 0}, {0, 0, 1500}, {0, 0, 3000}}, {-6, 6});
    BikeControl* bike = StartPlayer("car_2000001", 2000001, {0, 0.2f, 5});
    InputManager::Instance()->SetHandThrottleInput(true);
    float top = 0;
    int grounded = 0;
    for (int i = 0; i < 50 * 40; ++i) {
        Steps(1);
        top = std::max(top, bike->speed);
        if (i > 50) grounded += bike->isGrounded;
    }
    const float max = bike->maxSpeed;  // 215 km/h from the first upgrade row
    EXPECT_EQ(215, max);
    EXPECT_NEAR(max, bike->speed, max * 0.02f) << "holds its top speed: the over-speed brake balances the drive";
    EXPECT_LT(top, max + 5);
    EXPECT_EQ(4, bike->currentGear) << "in the last gear";
    EXPECT_GT(grounded, 50 * 39 * 0.98) << "on its wheels";

    InputManager::Instance()->SetHandThrottleInput(false);
    Steps(50 * 15);
    EXPECT_LT(bike->speed, 1) << "stopped";
}

TEST_F(Driving, CoastingBackwardTheVehicleIsSlowedNotSpedUp) {
    // Knocked back down the route and let go: the coasting drag grows with the speed, so pushing along the
    // route's back sped the vehicle up more with every step, past what the wheel brakes hold.
    Route({{0, 0, 0}, {0, 0, 1500}, {0, 0, 3000}}, {-6, 6});
    BikeControl* bike = StartPlayer("car_2000001", 2000001, {0, 0.2f, 1000});
    Steps(25);  // settled on its wheels
    const float start = 150;  // km/h
    bike->myRigidbody()->SetVelocity({0, 0, -start / 3.6f});
    Steps(10);
    EXPECT_LT(bike->myRigidbody()->velocity().z, 0) << "still going backward";
    EXPECT_LT(bike->speed, start - 10) << "the drag and the brakes together, where the drag alone cancelled the brakes";
}

// The lateral offset of the vehicle from the spline, in the nearest point's frame.
float Lateral(BikeControl* car) {
    return BikeControlManager::I()->nearestPoint->transform()->InverseTransformPoint(car->transform()->position()).x;
}

TEST_F(Driving, OnACurvedRouteThePlayerStaysOnTheRoadWhileTheTargetSweepsAcrossIt) {
    // A quarter circle of 250 m radius, turning right, then a left bend.
    std::vector<Vector3> points;
    for (int i = 0; i <= 12; ++i) {
        const float a = i / 12.0f * engine::Mathf::PI / 2;
        points.push_back({250 - 250 * std::cos(a), 0, 250 * std::sin(a)});
    }
    for (int i = 1; i <= 8; ++i) {
        const float a = i / 8.0f * engine::Mathf::PI / 3;
        points.push_back({250 + 250 * std::sin(a), 0, 500 - 250 * std::cos(a)});
    }
    Route(points, {-6, 6});
    BikeControl* bike = StartPlayer("car_2000001", 2000001, {0, 0.2f, 2});
    InputManager* input = InputManager::Instance();
    input->SetHandThrottleInput(true);
    float widest = 0;
    float leftmost = 0, rightmost = 0;
    for (int i = 0; i < 50 * 13; ++i) {  // the route ends at about 14 s
        // Across the road and back every 4 s.
        input->SetDragPointRatio(std::sin(i * 0.02f * engine::Mathf::PI / 2));
        Steps(1);
        if (i < 100) continue;
        const float p = Lateral(bike);
        widest = std::max(widest, std::fabs(p));
        leftmost = std::min(leftmost, p);
        rightmost = std::max(rightmost, p);
    }
    EXPECT_GT(bike->speed, 150) << "drove on";
    EXPECT_LT(widest, 6.5f) << "inside the road's 6 m either side";
    EXPECT_LT(leftmost, -3) << "followed the target to the left";
    EXPECT_GT(rightmost, 3) << "and to the right";
}

TEST_F(Driving, AtASplinesEndTheVehicleStopsSpinningAndKeepsItsHeading) {
    // The last 16 m of a stretch, where the turn toward the route is cut: a ramp's run-up before its lip.
    Route({{0, 0, 0}, {0, 0, 150}, {0, 0, 300}}, {-6, 6});
    BikeControl* bike = StartPlayer("car_2000001", 2000001, {0, 0.2f, 200});
    engine::Rigidbody* body = bike->myRigidbody();
    InputManager::Instance()->SetHandThrottleInput(true);
    body->SetVelocity({0, 0, 200 / 3.6f});
    while (bike->transform()->position().z < 285) Steps(1);
    body->SetAngularVelocity({0, 6, 0});
    Steps(12);
    const Vector3 forward = bike->transform()->forward();
    const float heading = std::atan2(forward.x, forward.z) * engine::Mathf::Rad2Deg;
    EXPECT_LT(std::fabs(heading), 10) << "6 rad/s kept for 12 steps turns it over 80 degrees, into the kerb";
    EXPECT_LT(std::fabs(Lateral(bike)), 2);
}

}  // namespace
