/*
 * Checks SplineCurve on its own, without scene objects. Evaluate turns a percent into a position
 * and frame, Project turns a position back into a percent, and CalculateLength and Travel tie
 * percents to distance. The parameterised tests run on one wavy line for each listed type and
 * sample rate; the plain ones use shapes whose answers are known, and finish with curves of no
 * points and of one.
 */
#include "engine/spline/SplineCurve.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <vector>

#include "SplineShapes.h"

namespace engine {
namespace {

// The name becomes part of the test's name through the generator at the instantiation, so it must
// be unique there and made of letters and digits.
struct CurveCase {
    const char* name;
    SplineType type;
    int sampleRate;
};

class CurvedSpline : public ::testing::TestWithParam<CurveCase> {
protected:
    // GetParam can be used here because GoogleTest sets the parameter before it constructs the
    // fixture.
    SplineCurve curve{test::WavyPoints(8), GetParam().type, GetParam().sampleRate};
};

TEST_P(CurvedSpline, ProjectingAnEvaluatedPointGivesItsPercentBack) {
    // The round trip has one answer only because the line runs on along z without crossing itself;
    // at a crossing, one position would have two percents.
    for (double p : {0.0, 0.03, 0.1, 0.37, 0.5, 0.77, 0.999, 1.0}) {
        const SplineSample s = curve.Evaluate(p);
        const SplineSample back = curve.Project(s.position);
        EXPECT_NEAR(p, back.percent, 1e-4) << p;
        EXPECT_LT(Vector3::Distance(s.position, back.position), 1e-3f) << p;
    }
}

TEST_P(CurvedSpline, PointsBesideTheCurveProjectOntoTheirFootPoint) {
    // Offsets across the road stay smaller than the bends' radius, so the foot point is the nearest point.
    for (double p : {0.15, 0.42, 0.66, 0.9}) {
        const SplineSample s = curve.Evaluate(p);
        for (float offset : {-2.0f, 2.0f}) {
            // The lift along `up` is at right angles to the curve, like the sideways offset, so
            // neither moves the foot point.
            const SplineSample back = curve.Project(s.position + s.right() * offset + s.up * 1.5f);
            EXPECT_NEAR(p, back.percent, 1e-4) << p << " " << offset;
        }
    }
}

TEST_P(CurvedSpline, PercentIsAShareOfTheLength) {
    // Lengths of pieces add up to the whole, and each equals the curve's length measured by fine chords.
    const double cuts[] = {0.0, 0.13, 0.4, 0.41, 0.8, 1.0};
    double sum = 0.0;
    for (int i = 0; i + 1 < 6; ++i) {
        const double piece = curve.CalculateLength(cuts[i], cuts[i + 1]);
        double chords = 0.0;
        constexpr int kSteps = 2000;
        for (int k = 0; k < kSteps; ++k) {
            const double a = cuts[i] + (cuts[i + 1] - cuts[i]) * k / kSteps;
            const double b = cuts[i] + (cuts[i + 1] - cuts[i]) * (k + 1) / kSteps;
            chords += Vector3::Distance(curve.EvaluatePosition(a), curve.EvaluatePosition(b));
        }
        // A chord is never longer than the arc it spans, so the sum approaches the length from
        // below. The tolerance is 0.2% of the whole curve plus a thousandth, even for the short
        // piece from 0.4 to 0.41.
        EXPECT_NEAR(chords, piece, 2e-3 * curve.length() + 1e-3) << cuts[i];
        sum += piece;
    }
    // Much tighter than the chord check, as the pieces and the whole come from the curve's own
    // measure of length.
    EXPECT_NEAR(curve.length(), sum, 1e-9);
    // The order of the two percents does not matter: a length never comes out negative.
    EXPECT_DOUBLE_EQ(curve.CalculateLength(0.2, 0.6), curve.CalculateLength(0.6, 0.2));
}

TEST_P(CurvedSpline, SampleFrameIsOrthonormalAndFollowsTheCurve) {
    for (double p : {0.0, 0.25, 0.5, 1.0}) {
        const SplineSample s = curve.Evaluate(p);
        EXPECT_NEAR(1.0f, s.forward.magnitude(), 1e-5f);
        EXPECT_NEAR(1.0f, s.up.magnitude(), 1e-5f);
        EXPECT_NEAR(0.0f, Vector3::Dot(s.forward, s.up), 1e-5f);
        // The road lies flat with its normals up; the curve runs along +z.
        EXPECT_NEAR(1.0f, s.up.y, 1e-5f);
        EXPECT_GT(s.forward.z, 0.3f);
        // The clamps keep both probes on the curve. At p = 0 the chord runs from 0 to 0.001, so
        // the direction there is checked from one side only.
        const Vector3 ahead = curve.EvaluatePosition(std::min(1.0, p + 0.001));
        const Vector3 behind = curve.EvaluatePosition(std::max(0.0, p - 0.001));
        EXPECT_GT(Vector3::Dot((ahead - behind).normalized(), s.forward), 0.999f);
        // The rotation has to agree with the frame's own vectors, so that an object turned by it
        // faces along the curve.
        EXPECT_TRUE(s.rotation() * Vector3::forward() == s.forward);
        EXPECT_TRUE(s.rotation() * Vector3::right() == s.right());
    }
}

TEST_P(CurvedSpline, NoPointOfTheCurveComesNearerThanItsDistanceAtLeast) {
    std::vector<Vector3> dense;
    for (int k = 0; k <= 7000; ++k) dense.push_back(curve.EvaluatePosition(k / 7000.0));
    const SplineSample middle = curve.Evaluate(0.43);
    // On the curve, beside and above it, far off it, and past its ends.
    for (const Vector3 point : {curve.EvaluatePosition(0.0), middle.position, middle.position + middle.right() * 3.0f,
                                middle.position + middle.up * 30.0f, middle.position + middle.right() * 120.0f,
                                Vector3(0, 0, -50), Vector3(5, -20, 140)}) {
        float nearest = std::numeric_limits<float>::max();
        // The nearest of 7001 positions can only be as far as the true nearest point or farther,
        // so a correct lower bound must stay at or below it.
        for (const Vector3 q : dense) nearest = std::min(nearest, Vector3::Distance(point, q));
        const float bound = curve.DistanceAtLeast(point);
        EXPECT_LE(bound, nearest) << point.x << " " << point.y << " " << point.z;
        // Within a stretch's bounds of it: a far point is told far.
        EXPECT_GT(bound, nearest - 12.0f) << point.x << " " << point.y << " " << point.z;
    }
    // An empty curve has no nearest point, and 0 is a lower bound that holds for any distance.
    EXPECT_EQ(0.0f, SplineCurve().DistanceAtLeast(Vector3(1, 2, 3)));
}

INSTANTIATE_TEST_SUITE_P(Types, CurvedSpline,
                         ::testing::Values(CurveCase{"Bezier", SplineType::Bezier, 10},
                                           CurveCase{"CatmullRom", SplineType::CatmullRom, 10},
                                           CurveCase{"CoarseBezier", SplineType::Bezier, 4}),
                         [](const auto& info) { return info.param.name; });

TEST(SplineCurve, LengthOfAQuarterCircle) {
    const SplineCurve curve(test::QuarterCircle(10.0f), SplineType::Bezier, 4);
    // A quarter of the circumference: 10 × π / 2, about 15.708.
    EXPECT_NEAR(10.0 * 3.14159265 / 2.0, curve.length(), 0.01);
    // Half-way along the length is half-way round the arc.
    const Vector3 mid = curve.Evaluate(0.5).position;
    EXPECT_NEAR(mid.x, mid.z, 1e-3f);
}

TEST(SplineCurve, PlainPointsEvaluateEvenlyAlongTheirLength) {
    // Handles on the points make a Bezier stretch crawl at its ends; the percent still measures distance, and
    // the ends, where the curve stands still for an instant, still have a direction.
    const SplineCurve curve({SplinePoint(Vector3(0, 0, 0)), SplinePoint(Vector3(0, 0, 30)),
                             SplinePoint(Vector3(0, 0, 40))},
                            SplineType::Bezier, 4);
    EXPECT_NEAR(40.0, curve.length(), 1e-3);
    // The line is straight and 30 + 10 = 40 long, so percent p lies at z = 40p: 0.5 at 20 and 0.75
    // on the middle point at 30. If each stretch took an equal share of the percent instead, 0.5
    // would land at 30.
    for (double p : {0.0, 0.1, 0.5, 0.75, 1.0}) {
        const SplineSample s = curve.Evaluate(p);
        EXPECT_NEAR(40.0 * p, s.position.z, 0.05) << p;
        EXPECT_TRUE(s.forward == Vector3::forward()) << p;
    }
}

TEST(SplineCurve, PercentsOutsideTheCurveClampToItsEnds) {
    const SplineCurve curve(test::WavyPoints(4), SplineType::CatmullRom, 6);
    EXPECT_TRUE(curve.Evaluate(-0.25).position == curve.points().front().position);
    // The percent reported is clamped too, not just the position.
    EXPECT_EQ(0.0, curve.Evaluate(-0.25).percent);
    EXPECT_TRUE(curve.Evaluate(1.5).position == curve.points().back().position);
}

TEST(SplineCurve, TravelMovesByDistanceBothWaysAndStopsAtTheEnds) {
    const SplineCurve curve(test::WavyPoints(6), SplineType::Bezier, 10);
    const double quarter = curve.length() / 4.0;
    struct Case {
        double start;
        double distance;
        SplineDirection direction;
        double expected;
    };
    // As percent is a share of the length, a quarter of the length moves it by 0.25: from 0.5 to
    // 0.75 or to 0.25. From 0.9 only 0.1 is left ahead, so the move stops at 1.0. A distance of
    // zero stays where it is.
    for (const Case& c : {Case{0.5, quarter, SplineDirection::Forward, 0.75},
                          Case{0.5, quarter, SplineDirection::Backward, 0.25},
                          Case{0.9, quarter, SplineDirection::Forward, 1.0},
                          Case{0.1, quarter, SplineDirection::Backward, 0.0},
                          Case{0.3, 0.0, SplineDirection::Forward, 0.3}}) {
        const double p = curve.Travel(c.start, c.distance, c.direction);
        EXPECT_NEAR(c.expected, p, 1e-9) << c.start;
        // Moves cut short by an end are left out, since they cover less than was asked: from 0.9,
        // a tenth of the length and not a quarter.
        if (c.expected > 0.0 && c.expected < 1.0) {
            EXPECT_NEAR(c.distance, curve.CalculateLength(c.start, p), 1e-6);
        }
    }
}

TEST(SplineCurve, ProjectionStaysInsideTheRangeAsked) {
    const SplineCurve curve(test::WavyPoints(8), SplineType::Bezier, 10);
    const SplineSample middle = curve.Evaluate(0.6);
    const Vector3 nearMiddle = middle.position + middle.right() * 0.5f;
    EXPECT_NEAR(0.6, curve.Project(nearMiddle).percent, 1e-3);
    // The true foot point at 0.6 lies outside this range, so the answer is the range's end closest
    // to it: 0.3 here and 0.8 in the next check. The last range contains 0.6 and finds it again.
    EXPECT_NEAR(0.3, curve.Project(nearMiddle, 0.0, 0.3).percent, 1e-6);
    EXPECT_NEAR(0.8, curve.Project(nearMiddle, 0.8, 1.0).percent, 1e-6);
    EXPECT_NEAR(0.6, curve.Project(nearMiddle, 0.5, 0.7).percent, 1e-3);
}

TEST(SplineCurve, EmptyAndSinglePointCurves) {
    const SplineCurve empty;
    EXPECT_EQ(0.0, empty.length());
    // Both Evaluate and Project give a zero forward on an empty curve, not a unit vector, so code
    // that takes a direction from a sample has to allow for it.
    EXPECT_EQ(0.0f, empty.Evaluate(0.5).forward.sqrMagnitude());
    EXPECT_EQ(0.0f, empty.Project(Vector3(1, 2, 3)).forward.sqrMagnitude());

    const SplineCurve single({SplinePoint(Vector3(1, 2, 3))}, SplineType::CatmullRom, 5);
    EXPECT_EQ(0.0, single.length());
    EXPECT_TRUE(single.Project(Vector3(9, 9, 9)).position == Vector3(1, 2, 3));
    // No distance is a share of a zero length, so the start percent comes back exactly as given,
    // whatever the distance.
    EXPECT_EQ(0.4, single.Travel(0.4, 10.0));
}

}  // namespace
}  // namespace engine
