/*
 * Vector, angle, geometry, curve and time helpers that keep no state between calls, apart from the
 * times array that GetGradingTime fills. Several are thin layers over a shared core: the x-z
 * triangle test drops y and uses the 2D one, the from-centre scalings compute a mean first, and
 * the int and float time spans narrow the double one. Time stamps pass through UTC and count from
 * UnixEpoch.
 */
#include "game/frame/utilities/StaticUtlis.h"

#include <cmath>
#include <numeric>
#include <stdexcept>


using engine::DateTime;
using engine::DateTimeKind;
using engine::Matrix4x4;
using engine::Vector2;
using engine::Vector3;

namespace {

// A tick is 100 ns, the unit in which DateTime differences are counted here.
constexpr std::int64_t TicksPerSecond = 10'000'000;
const DateTime UnixEpoch(1970, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc);

template <class T>
void RequireEntries(std::span<const T> nums) {
    // For an empty range the element searches return the end iterator, which the callers would
    // then dereference.
    if (nums.empty()) throw std::invalid_argument("StaticUtlis: Max/Min of an empty array");
}

Vector3 Mean(std::span<const Vector3> points) {
    // Avoids a division by zero; the scaling functions then return an empty list anyway.
    if (points.empty()) return Vector3::zero();
    return std::accumulate(points.begin(), points.end(), Vector3::zero()) / static_cast<float>(points.size());
}

}  // namespace

Vector3 StaticUtlis::SetX(Vector3 v3, float x) { return {x, v3.y, v3.z}; }
Vector3 StaticUtlis::SetY(Vector3 v3, float y) { return {v3.x, y, v3.z}; }
Vector3 StaticUtlis::SetZ(Vector3 v3, float z, bool) { return {v3.x, v3.y, z}; }
Vector3 StaticUtlis::PlusX(Vector3 v3, float x, bool) { return {v3.x + x, v3.y, v3.z}; }
Vector3 StaticUtlis::PlusY(Vector3 v3, float y, bool) { return {v3.x, v3.y + y, v3.z}; }
Vector3 StaticUtlis::PlusZ(Vector3 v3, float z, bool) { return {v3.x, v3.y, v3.z + z}; }
Vector2 StaticUtlis::Plus(Vector2 v2, float x, float y, bool) { return {v2.x + x, v2.y + y}; }

bool StaticUtlis::ValueIsZero(float value, float factor) { return std::fabs(value) < factor; }
bool StaticUtlis::IsZero(float value, float factor) { return ValueIsZero(value, factor); }

float StaticUtlis::AngleTo360(float angle) {
    // fmod keeps the sign of its input: 450 becomes 90, while -90 stays -90 and needs the added
    // turn to become 270.
    const float reduced = std::fmod(angle, 360.0f);
    return reduced < 0.0f ? reduced + 360.0f : reduced;
}

float StaticUtlis::AngleTo180(float angle) {
    const float reduced = std::fmod(angle, 360.0f);
    // 270 becomes -90. Exactly 180 and -180 both stay as they are, so one direction has two
    // representations.
    if (reduced > 180.0f) return reduced - 360.0f;
    if (reduced < -180.0f) return reduced + 360.0f;
    return reduced;
}

bool StaticUtlis::TryPow(float value, int pow, float& result) {
    // The power is computed in double and then narrowed, so 10 to the 39th fits the double but
    // becomes infinity as a float and yields false. The result is written in either case.
    result = static_cast<float>(std::pow(static_cast<double>(value), pow));
    return !std::isinf(result);
}

int StaticUtlis::Max(std::span<const int> nums) {
    RequireEntries(nums);
    return *std::ranges::max_element(nums);
}

int StaticUtlis::MIn(std::span<const int> nums) {
    RequireEntries(nums);
    return *std::ranges::min_element(nums);
}

float StaticUtlis::Max(std::span<const float> nums) {
    RequireEntries(nums);
    return *std::ranges::max_element(nums);
}

float StaticUtlis::Min(std::span<const float> nums) {
    RequireEntries(nums);
    return *std::ranges::min_element(nums);
}

float StaticUtlis::Vector2Angle(Vector2 from, Vector2 to) {
    const float angle = Vector2::Angle(from, to);
    // The sign comes from the 2D cross product: from (1, 0) to (0, 1) it is 1, so the answer is
    // -90. Parallel vectors give 0 and keep the unsigned angle.
    return from.x * to.y - from.y * to.x > 0.0f ? -angle : angle;
}

float StaticUtlis::Vector3Angle(Vector3 from, Vector3 to, Vector3 n) {
    // The sine part is scaled by the length of n, so n must have length one: at 45 degrees a
    // normal of length 2 would give about 63. About +z the sign is opposite to that of
    // Vector2Angle.
    return std::atan2(Vector3::Dot(Vector3::Cross(from, to), n), Vector3::Dot(from, to)) * 57.29578f;
}

float StaticUtlis::DistanceInPlaneXZ(Vector3 p1, Vector3 p2) {
    return Vector2::Distance({p1.x, p1.z}, {p2.x, p2.z});
}

bool StaticUtlis::IsInTriangle2D(Vector2 p, Vector2 p0, Vector2 p1, Vector2 p2) {
    // Twice the signed area of a, b and p: positive when p is left of the edge from a to b, zero
    // when it is on the line.
    auto side = [&p](Vector2 a, Vector2 b) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); };
    const float s0 = side(p0, p1);
    const float s1 = side(p1, p2);
    const float s2 = side(p2, p0);
    // For corners (0, 0), (4, 0), (0, 4) and p (1, 1) the values are 4, 8 and 4, so p is inside.
    // Collinear corners never pass, since the three values then sum to zero.
    return (s0 > 0 && s1 > 0 && s2 > 0) || (s0 < 0 && s1 < 0 && s2 < 0);
}

bool StaticUtlis::IsInTriangle3DPlaneXZ(Vector3 p, Vector3 p0, Vector3 p1, Vector3 p2) {
    return IsInTriangle2D({p.x, p.z}, {p0.x, p0.z}, {p1.x, p1.z}, {p2.x, p2.z});
}

Matrix4x4 StaticUtlis::CreateMatrix4X4(Vector3 pos, engine::Quaternion rotation, Vector3 scale) {
    return Matrix4x4::TRS(pos, rotation, scale);
}

Vector3 StaticUtlis::LocalToWorldPoint(const Matrix4x4& matrix4, Vector3 localPosition) {
    return matrix4.MultiplyPoint3x4(localPosition);
}

Vector3 StaticUtlis::WorldToLocalPoint(const Matrix4x4& matrix4, Vector3 worldPosition) {
    // The inverse is computed on every call, so converting many points with one matrix repeats
    // that work.
    return matrix4.inverse().MultiplyPoint3x4(worldPosition);
}

Vector3 StaticUtlis::LocalToWorldDirection(const Matrix4x4& matrix4, Vector3 direction) {
    return matrix4.MultiplyVector(direction);
}

Vector3 StaticUtlis::WorldToLocalDirection(const Matrix4x4& matrix4, Vector3 direction) {
    return matrix4.inverse().MultiplyVector(direction);
}

std::vector<Vector3> StaticUtlis::ScalePosition(Vector3 center, float scale, std::span<const Vector3> points) {
    std::vector<Vector3> scaled;
    scaled.reserve(points.size());
    // The centre isn't added back: centre (1, 0, 0), scale 2 and point (3, 0, 0) give (4, 0, 0).
    for (const Vector3& point : points) scaled.push_back((point - center) * scale);
    return scaled;
}

std::vector<Vector3> StaticUtlis::ScalePositionZ(Vector3 center, float scale, std::span<const Vector3> points) {
    std::vector<Vector3> scaled;
    scaled.reserve(points.size());
    for (const Vector3& point : points) scaled.push_back({point.x, point.y, (point.z - center.z) * scale});
    return scaled;
}

std::vector<Vector3> StaticUtlis::ScalePositionFromCenter(float scale, std::span<const Vector3> points) {
    return ScalePosition(Mean(points), scale, points);
}

std::vector<Vector3> StaticUtlis::ScalePositionZFromCenter(float scale, std::span<const Vector3> points) {
    return ScalePositionZ(Mean(points), scale, points);
}

void StaticUtlis::BothLiner(engine::AnimationCurve& curve) {
    // Slopes are read from this snapshot, and only tangents change, so times and therefore key
    // order stay fixed while the curve is rewritten. Keys (0, 0) and (2, 4) both get slope 2 on
    // their facing sides.
    const std::vector<engine::Keyframe> keys = curve.keys();
    const int count = static_cast<int>(keys.size());
    for (int i = 0; i < count; ++i) {
        engine::Keyframe key = keys[i];
        key.inTangent = i == 0 ? 0.0f : (keys[i].value - keys[i - 1].value) / (keys[i].time - keys[i - 1].time);
        key.outTangent =
            i == count - 1 ? 0.0f : (keys[i + 1].value - keys[i].value) / (keys[i + 1].time - keys[i].time);
        curve.MoveKey(i, key);
    }
}

std::int64_t StaticUtlis::TimeStampNow() { return DateTimeToTimeStamp(DateTime::UtcNow()); }

std::int64_t StaticUtlis::DateTimeToTimeStamp(DateTime dateTime) {
    // Integer division truncates toward zero, as the stamps are defined.
    return (dateTime.ToUniversalTime() - UnixEpoch).count() / TicksPerSecond;
}

DateTime StaticUtlis::TimeStampToDateTime(std::int64_t timeStamp) {
    return (UnixEpoch + DateTime::Duration(timeStamp * TicksPerSecond)).ToLocalTime();
}

DateTime StaticUtlis::ZeroTimeStampDateTime() { return TimeStampToDateTime(0); }

double StaticUtlis::CalculateTimeSpanDoubleValue(DateTime from, DateTime to) {
    // The conversion comes before the division so that fractions survive: 15,000,000 ticks give
    // 1.5.
    return static_cast<double>((to - from).count()) / TicksPerSecond;
}

int StaticUtlis::CalculateTimeSpanIntValue(DateTime from, DateTime to) {
    // The cast drops the fraction toward zero, so -1.5 seconds becomes -1.
    return static_cast<int>(CalculateTimeSpanDoubleValue(from, to));
}

float StaticUtlis::CalculateTimeSpanFloatValue(DateTime from, DateTime to) {
    return static_cast<float>(CalculateTimeSpanDoubleValue(from, to));
}

bool StaticUtlis::IsSameDay(DateTime dateTime1, DateTime dateTime2) {
    return dateTime1.Year() == dateTime2.Year() && dateTime1.Month() == dateTime2.Month() &&
           dateTime1.Day() == dateTime2.Day();
}

// 125.5 gives 2 minutes, leaving 5.5, hence 5 seconds and 5500 % 1000 = 500 milliseconds. The
// caller gets a reference, so values needed beyond the next call must be copied.
std::array<int, 3>& StaticUtlis::GetGradingTime(float time) {
    int minutes = 0;
    if (time > 60.0f) {
        minutes = static_cast<int>(time) / 60;
        time -= static_cast<float>(minutes * 60);
    }
    const int seconds = static_cast<int>(time);
    const int milliseconds = static_cast<int>(time * 1000.0f) % 1000;
    times = {minutes, seconds, milliseconds};
    return times;
}
