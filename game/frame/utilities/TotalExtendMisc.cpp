/*
 * Implements the general helpers for colours, sizes, times, geometry and child objects. Both
 * HexToColor overloads share one parser and differ only in how they report failure. The KB and MB
 * texts share one integer-based rounding routine, and the float form parses that routine's text,
 * so it agrees with what is displayed. Apart from the lazily built transparent white, no state is
 * kept between calls.
 */
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Color32.h"
#include "game/frame/utilities/StaticUtlis.h"
#include "game/frame/utilities/TotalExtend.h"

namespace {

// Strips the markers, then reads two digits per channel. "#FF8000" becomes the bytes 255, 128, 0
// with alpha 255.
std::optional<engine::Color> ParseHexColor(std::string_view hex) {
    std::string digits(hex);
    for (const std::string_view marker : {std::string_view("0x"), std::string_view("#")}) {
        // The search restarts from the beginning after each removal, so a marker formed by joining
        // the remaining characters is removed as well.
        for (auto at = digits.find(marker); at != std::string::npos; at = digits.find(marker)) {
            digits.erase(at, marker.size());
        }
    }
    if (digits.size() != 6 && digits.size() != 8) return std::nullopt;
    // Alpha starts at 255, so a six-digit text gives an opaque colour.
    std::uint8_t bytes[4] = {0, 0, 0, 255};
    for (std::size_t i = 0; i < digits.size() / 2; ++i) {
        const char* first = digits.data() + 2 * i;
        const auto [end, error] = std::from_chars(first, first + 2, bytes[i], 16);
        // from_chars stops quietly at the first bad character, so a pair like "1G" would pass as 1
        // without the check on end.
        if (error != std::errc() || end != first + 2) return std::nullopt;
    }
    return engine::Color(engine::Color32(bytes[0], bytes[1], bytes[2], bytes[3]));
}

// b / divisor rounded half to even to three decimals, in the text form of a decimal number: an exact
// quotient keeps only the digits it needs, a rounded one shows all three.
std::string DecimalQuotient(std::int64_t b, std::int64_t divisor) {
    const bool negative = b < 0;
    // Working in whole thousandths avoids floating-point error. The product fits in 64 bits only
    // while the magnitude of b stays below about 9.2e15.
    const std::int64_t scaled = std::llabs(b) * 1000;
    std::int64_t thousandths = scaled / divisor;
    const std::int64_t rest = scaled % divisor;
    // Doubling the remainder compares it with one half without fractions. With divisor 1024, 64
    // gives 62.5 thousandths and stays at 62 ("0.062"), while 192 gives 187.5 and goes up to 188
    // ("0.188").
    if (2 * rest > divisor || (2 * rest == divisor && thousandths % 2 == 1)) ++thousandths;
    std::string text = fmt::format("{}{}.{:03}", negative ? "-" : "", thousandths / 1000, thousandths % 1000);
    // 1536 / 1024 is exact, so "1.500" is cut to "1.5", and 2048 / 1024 goes from "2.000" through
    // "2." to "2". A rounded value keeps its zeros.
    if (rest == 0) {
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.') text.pop_back();
    }
    return text;
}

}  // namespace

engine::Color TotalExtend::Color_White_alpha_0() {
    if (!isColorInit) {
        _color_white_alpha_0 = engine::Color(1, 1, 1, 0);
        isColorInit = true;
    }
    return _color_white_alpha_0;
}

bool TotalExtend::HexToColor(std::string_view hex, engine::Color& color) {
    const auto parsed = ParseHexColor(hex);
    // On failure the caller's colour keeps its previous value.
    if (parsed) color = *parsed;
    return parsed.has_value();
}

engine::Color TotalExtend::HexToColor(std::string_view hex) {
    const auto parsed = ParseHexColor(hex);
    if (!parsed) throw std::invalid_argument("not a hexadecimal colour: \"" + std::string(hex) + "\"");
    return *parsed;
}

std::string TotalExtend::ToHex(engine::Color color) {
    const engine::Color32 bytes(color);
    return fmt::format("#{:02X}{:02X}{:02X}", bytes.r, bytes.g, bytes.b);
}

engine::Quaternion TotalExtend::ToQuaternion(engine::Vector3 euler) { return engine::Quaternion::Euler(euler); }

float TotalExtend::AngleSignedTo(engine::Vector3 a, engine::Vector3 b, engine::Vector3 normal) {
    return StaticUtlis::Vector3Angle(a, b, normal);
}

float TotalExtend::PointToPlaneDistance(engine::Vector3 point, engine::Vector3 normal, engine::Vector3 planePoint) {
    return std::fabs(engine::Vector3::Dot(normal, point - planePoint));
}

bool TotalExtend::IsNullOrEmpty(const char* str) { return str == nullptr || *str == '\0'; }

bool TotalExtend::IsNullOrEmpty(std::string_view str) { return str.empty(); }

int TotalExtend::ToMS(std::span<const int> times) {
    if (times.size() != 3) return -1;
    // {1, 30, 500} gives 60000 + 30000 + 500 = 90500.
    return times[0] * 60000 + times[1] * 1000 + times[2];
}

int TotalExtend::ToS(std::span<const int> times) {
    if (times.size() != 3) return -1;
    // The third value is required but dropped, not rounded: {1, 30, 500} gives 90.
    return times[0] * 60 + times[1];
}

std::string TotalExtend::AutoConvertB(std::int64_t b) {
    // Negative counts also end here, whatever their size, and are shown in bytes.
    if (b < 1024) return fmt::format("{} B", b);
    if (b < 1048576) return ToKB(b);
    return ToMBString(b);
}

std::string TotalExtend::ToKB(std::int64_t b) { return DecimalQuotient(b, 1024) + " KB"; }

std::string TotalExtend::ToMBString(std::int64_t b) { return DecimalQuotient(b, 1048576) + " MB"; }

// Going through the rounded text limits the result to the three decimals that ToMBString shows.
float TotalExtend::ToMBFloat(std::int64_t b) { return std::stof(DecimalQuotient(b, 1048576)); }

bool TotalExtend::IsOneDayBigger(engine::DateTime time1, engine::DateTime time2) {
    // The day of the year is compared only within one year, so 1 January still counts as later
    // than 31 December of the year before.
    return time1.Year() > time2.Year() || (time1.Year() == time2.Year() && time1.DayOfYear() > time2.DayOfYear());
}

void TotalExtend::LockAtPosition(engine::Transform& transform, engine::Vector3 targetPos, engine::Vector3 directionAxis) {
    const engine::Quaternion rotation = transform.rotation();
    const engine::Vector3 from = rotation * directionAxis;
    const engine::Vector3 to = targetPos - transform.position();
    const engine::Vector3 axis = engine::Vector3::Cross(from, to).normalized();
    // from and to are world directions, so the turn is multiplied on the left of the current
    // rotation. Swapping the factors would apply it about the object's local axes.
    transform.SetRotation(engine::Quaternion::AngleAxis(engine::Vector3::Angle(from, to), axis) * rotation);
}

std::optional<std::vector<engine::Transform*>> TotalExtend::GetChildList(const engine::Transform& t, int num) {
    // No children gives nullopt, whereas num 0 on a transform with children gives an empty list.
    if (t.childCount() == 0) return std::nullopt;
    const int count = num < 0 || num > t.childCount() ? t.childCount() : num;
    std::vector<engine::Transform*> children;
    for (int i = 0; i < count; ++i) children.push_back(t.GetChild(i));
    return children;
}

std::string TotalExtend::FindParentPath(const engine::Transform* transform, const engine::Transform* parent) {
    // The IsChildOf check guarantees that the upward walk below meets parent and does not run past
    // the root.
    if (transform == nullptr || parent == nullptr || transform == parent || !transform->IsChildOf(parent)) return "";
    std::string path = transform->gameObject()->name;
    for (const engine::Transform* t = transform->parent(); t != parent; t = t->parent()) {
        path = t->gameObject()->name + "/" + path;
    }
    return path;
}

void TotalExtend::SetLayer(engine::GameObject& go, int layer, bool isRecursion) {
    go.layer = layer;
    if (!isRecursion) return;
    engine::Transform* transform = go.transform();
    for (int i = 0; i < transform->childCount(); ++i) SetLayer(*transform->GetChild(i)->gameObject(), layer, true);
}
