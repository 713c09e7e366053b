/*
 * Scalar helpers for rounding, wrapping, angles and smoothing. Repeat is the base of the periodic
 * ones: PingPong folds it, and DeltaAngle uses it to find the shortest turn, on which the other
 * angle functions build. The conversions to int share one saturating cast. Nothing is stored here;
 * SmoothDamp keeps its state in the caller's velocity variable.
 */
#include "engine/math/Mathf.h"

#include <algorithm>

namespace engine {

namespace {

// A float already rounded to a whole number, as an int without the undefined cast of out-of-range values.
int ToIntSaturated(float whole) {
    if (std::isnan(whole)) return 0;
    // The largest int has no exact float, so the test is against 2^31, the first float above it.
    // The lowest int is exact, hence the strict comparison below.
    if (whole >= 2147483648.0f) return std::numeric_limits<int>::max();
    if (whole < -2147483648.0f) return std::numeric_limits<int>::min();
    return static_cast<int>(whole);
}

}  // namespace

float Mathf::Min(std::span<const float> values) {
    return values.empty() ? 0.0f : *std::min_element(values.begin(), values.end());
}

float Mathf::Max(std::span<const float> values) {
    return values.empty() ? 0.0f : *std::max_element(values.begin(), values.end());
}

int Mathf::Min(std::span<const int> values) {
    return values.empty() ? 0 : *std::min_element(values.begin(), values.end());
}

int Mathf::Max(std::span<const int> values) {
    return values.empty() ? 0 : *std::max_element(values.begin(), values.end());
}

float Mathf::Repeat(float t, float length) {
    // floor wraps negative input upwards: Repeat(-30, 360) is 330. The clamp absorbs rounding, so
    // the result can equal length itself.
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float Mathf::PingPong(float t, float length) {
    // One period goes up and back down: for length 2, t = 3 gives 2 - |3 - 2| = 1.
    t = Repeat(t, length * 2.0f);
    return length - std::fabs(t - length);
}

float Mathf::SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}

float Mathf::DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    // From 350 to 10 the difference -340 wraps to 20; from 10 to 350 it is 340 and becomes -20.
    // Exactly half a turn stays positive.
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

float Mathf::LerpAngle(float a, float b, float t) {
    // The result is not wrapped: halfway from 350 to 10 is 360.
    return a + DeltaAngle(a, b) * Clamp01(t);
}

float Mathf::MoveTowards(float current, float target, float maxDelta) {
    // Prevents overshoot. A negative maxDelta never passes this test and so moves away from the
    // target.
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

float Mathf::MoveTowardsAngle(float current, float target, float maxDelta) {
    const float delta = DeltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta) return target;
    // Works on the equivalent of target nearest to current, so 350 towards 10 by 15 gives 365.
    return MoveTowards(current, current + delta, maxDelta);
}

float Mathf::SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                        float deltaTime) {
    // Keeps omega finite for a zero or negative smoothTime.
    smoothTime = Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // A rational approximation of e^-x, which stays between 0 and 1 for any positive step.
    const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float originalTo = target;
    const float maxChange = maxSpeed * smoothTime;
    const float change = Clamp(current - target, -maxChange, maxChange);
    // Pulls the target to within maxChange of current, which limits the speed; originalTo keeps
    // the real one for the overshoot test.
    target = current - change;
    const float temp = (currentVelocity + omega * change) * deltaTime;
    // The caller must keep this velocity and pass it back on the next call.
    currentVelocity = (currentVelocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;
    // Landing on or past the target stops there, at rest.
    if ((originalTo - current > 0.0f) == (output > originalTo)) {
        output = originalTo;
        currentVelocity = 0.0f;
    }
    return output;
}

float Mathf::SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                             float deltaTime) {
    // Restates target within half a turn of current, so the damping takes the short way round.
    target = current + DeltaAngle(current, target);
    return SmoothDamp(current, target, currentVelocity, smoothTime, maxSpeed, deltaTime);
}

bool Mathf::Approximately(float a, float b) {
    // The tolerance is a millionth of the larger magnitude. The fixed minimum is needed near zero,
    // where 0 < 0 would make two zeros unequal.
    return std::fabs(b - a) < Max(1e-6f * Max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
}

float Mathf::Round(float f) {
    // In the default rounding mode halves go to the even neighbour: 0.5 gives 0, 1.5 and 2.5 give
    // 2.
    return std::nearbyint(f);
}

int Mathf::RoundToInt(float f) {
    return ToIntSaturated(std::nearbyint(f));
}

int Mathf::FloorToInt(float f) {
    return ToIntSaturated(std::floor(f));
}

int Mathf::CeilToInt(float f) {
    return ToIntSaturated(std::ceil(f));
}

float Mathf::RoundDigits(double value, int digits) {
    digits = Clamp(digits, 0, 15);
    const double power = std::pow(10.0, digits);
    // Scaled and rounded in double, narrowed last: 1.26 with one digit goes through 12.6 and 13 to
    // 1.3.
    return static_cast<float>(std::nearbyint(value * power) / power);
}

int Mathf::ClosestPowerOfTwo(int value) {
    if (value <= 1) return 1;
    int lower = 1;
    while (lower <= value / 2) lower *= 2;
    if (lower == value) return value;
    // Doubling 2^30 would overflow an int, so larger values come back down to it.
    if (lower > std::numeric_limits<int>::max() / 2) return lower;
    const int upper = lower * 2;
    // A tie goes up: 5 gives 4, but 6, midway between 4 and 8, gives 8.
    return value - lower < upper - value ? lower : upper;
}

}  // namespace engine
