/*
 * Checks the tweens that drive rotations, paths, shakes, punches and text. Each test gives a tween
 * a getter and a setter over local variables, moves the clock by hand with Step and compares the
 * variables with the values worked out for that moment. The lambdas hold those locals by
 * reference, so the tweens must not be stepped after the locals are gone.
 */
#include "TweenFixture.h"

using namespace engine;

namespace {

float ZAngle(Quaternion q) { return q.eulerAngles().z; }

}  // namespace

TEST_F(TweenTest, RotationModesTakeTheShortWayTheFullTurnOrAddAboutOwnAxes) {
    // Shortest: 300 -> 420 (60) goes forward through 0, not back through 180.
    Quaternion a = Quaternion::Euler(0, 0, 300);
    Tweens::ToRotation([&] { return a; }, [&](Quaternion q) { a = q; }, {0, 0, 420}, 1.0f).SetEase(Ease::Linear);
    // Full turn: 0 -> -360 turns a whole circle.
    Quaternion b;
    Tweens::ToRotation([&] { return b; }, [&](Quaternion q) { b = q; }, {0, 0, -360}, 1.0f, RotateMode::FastBeyond360)
        .SetEase(Ease::Linear);
    // Local axis add, incremental: +90 about the object's own y each loop, after a tilt about x.
    Quaternion c = Quaternion::Euler(90, 0, 0);
    Tweens::ToRotation([&] { return c; }, [&](Quaternion q) { c = q; }, {0, 90, 0}, 1.0f, RotateMode::LocalAxisAdd)
        .SetEase(Ease::Linear)
        .SetLoops(-1, LoopType::Incremental);

    Step(0.5f);
    // The angle may read as just above 0 or just below 360 here, so the difference is taken around
    // the circle.
    EXPECT_NEAR(Mathf::DeltaAngle(ZAngle(a), 0.0f), 0.0f, 1e-3f);
    EXPECT_NEAR(ZAngle(b), 180.0f, 1e-3f);
    Step(1.0f);
    EXPECT_NEAR(Mathf::DeltaAngle(ZAngle(a), 60.0f), 0.0f, 1e-3f);
    // After 1.5 s the add has made one loop of 90 degrees and half of the next, so 135 about the
    // tilted y.
    EXPECT_TRUE(c == Quaternion::Euler(90, 0, 0) * Quaternion::Euler(0, 135, 0));
}

TEST_F(TweenTest, PathsRunAtConstantSpeedThroughTheirWaypoints) {
    Vector3 p;
    // The way from the origin is 10 units right and 30 up, so 40 units in 4 s: 10 units a second,
    // however long each leg is.
    Tweens::ToPath([&] { return p; }, [&](Vector3 v) { p = v; }, {{10, 0, 0}, {10, 30, 0}}, 4.0f).SetEase(Ease::Linear);
    Step(1.0f);
    EXPECT_TRUE(p == Vector3(10, 0, 0));  // the first 10 of 40 units
    Step(2.0f);
    EXPECT_TRUE(p == Vector3(10, 20, 0));

    // A curve through three points passes the middle one and ends on the last; its length is that of the curve.
    Vector3 q;
    std::vector<Vector3> seen;
    Tweener curve = Tweens::ToPath([&] { return q; }, [&](Vector3 v) { q = v; seen.push_back(v); },
                                   {{5, 5, 0}, {10, 0, 0}}, 1.0f, PathType::CatmullRom)
                        .SetEase(Ease::Linear);
    // One step more than the 100 that make up a second, so that rounding in the summed time cannot
    // leave the tween short of its end.
    for (int i = 0; i < 101; ++i) Step(0.01f);
    EXPECT_TRUE(q == Vector3(10, 0, 0));
    float closest = 1e9f;
    for (const Vector3& v : seen) closest = std::min(closest, Vector3::Distance(v, {5, 5, 0}));
    // The curve is at least 14 units long and is sampled about 100 times, roughly 0.15 units
    // apart, so some sample must fall this close to the middle point.
    EXPECT_LT(closest, 0.2f);
    EXPECT_FALSE(curve.IsActive());
}

TEST_F(TweenTest, ShakesAndPunchesStayWithinTheirStrengthAndEndAtTheStart) {
    const Vector3 home(1, 2, 3);
    Vector3 shaken = home;
    float widest = 0.0f;
    float widestY = 0.0f;
    Tweens::Shake([&] { return shaken; }, [&](Vector3 v) {
        shaken = v;
        widest = std::max(widest, std::fabs(v.x - home.x));
        widestY = std::max(widestY, std::fabs(v.y - home.y));
    }, 0.5f, {4, 0, 0}, 20, 0.0f);
    Vector3 punched = home;
    Vector3 first;
    Tweens::Punch([&] { return punched; }, [&](Vector3 v) {
        // Keeps the first offset that is not zero, which shows the direction of the first swing.
        if (first == Vector3()) first = v - home;
        punched = v;
    }, {0, 2, 0}, 1.0f, 10).SetEase(Ease::Linear);
    Step(0.05f);
    EXPECT_GT(first.y, 0.0f);  // the punch first swings the way it was given
    for (int i = 0; i < 30; ++i) Step(1.0f / 30.0f);
    EXPECT_TRUE(shaken == home);
    EXPECT_TRUE(punched == home);
    // Without a lower bound, a shake that never moved would pass the other checks.
    EXPECT_GT(widest, 1.0f);
    EXPECT_LE(widest, 4.0f + 1e-4f);
    EXPECT_EQ(widestY, 0.0f);  // an axis without strength stays still
}

TEST_F(TweenTest, TextIsWrittenOutWithTagsWholeAndScrambledOrOldCharactersAfter) {
    std::string label = "xxxx";
    Tweens::ToText([&] { return label; }, [&](std::string s) { label = std::move(s); },
                   "<color=#FF0000>车库</color>ab", 1.0f)
        .SetEase(Ease::Linear);
    // Only the four visible characters count, one each quarter second. The opening tag comes whole
    // with the first of them, and each new character takes the place of one old x.
    Step(0.25f);
    EXPECT_EQ(label, "<color=#FF0000>车xxx");
    Step(0.25f);
    EXPECT_EQ(label, "<color=#FF0000>车库</color>xx");
    Step(0.5f);
    EXPECT_EQ(label, "<color=#FF0000>车库</color>ab");

    std::string code;
    Tweens::ToText([&] { return code; }, [&](std::string s) { code = std::move(s); }, "ABCD", 1.0f, true,
                   ScrambleMode::Numerals)
        .SetEase(Ease::Linear);
    Step(0.5f);
    ASSERT_EQ(code.size(), 4u);
    EXPECT_EQ(code.substr(0, 2), "AB");
    // std::isdigit needs a value in the range of unsigned char, hence the casts.
    EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(code[2])) && std::isdigit(static_cast<unsigned char>(code[3])));
    Step(0.5f);
    EXPECT_EQ(code, "ABCD");
}
