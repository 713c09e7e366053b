/*
 * Edits single components of a UI rect and translates between named presets and anchor or pivot
 * vectors. The one-axis setters read the current vector, replace one component and write it back.
 * For presets, Point and AnchorsOf form the shared lookup: the setters go from preset to vectors,
 * and the getters try presets until the vectors match, so a change to the tables affects both
 * directions.
 */
#include "game/frame/utilities/RectTransformExtend.h"

#include <optional>
#include <utility>

using engine::RectTransform;
using engine::Vector2;

// Fractions of the parent or of the rect itself, with x growing to the right and y growing
// upwards, so top is 1 and bottom is 0.
const Vector2 RectTransformExtensions::vTopLeft{0.0f, 1.0f};
const Vector2 RectTransformExtensions::vMidLeft{0.0f, 0.5f};
const Vector2 RectTransformExtensions::vBottomLeft{0.0f, 0.0f};
const Vector2 RectTransformExtensions::vTopRight{1.0f, 1.0f};
const Vector2 RectTransformExtensions::vMidRight{1.0f, 0.5f};
const Vector2 RectTransformExtensions::vBottomRight{1.0f, 0.0f};
const Vector2 RectTransformExtensions::vTopCenter{0.5f, 1.0f};
const Vector2 RectTransformExtensions::vMidCenter{0.5f, 0.5f};
const Vector2 RectTransformExtensions::vBottomCenter{0.5f, 0.0f};

namespace {

// The nine points by the value their anchor and pivot presets share.
Vector2 Point(int preset) {
    using E = RectTransformExtensions;
    // The order must follow the numeric values 0 to 8 shared by both enums: 5 is MiddleRight and
    // gives (1, 0.5). The index isn't checked here, so callers keep it in range.
    static const Vector2 points[9] = {E::vTopLeft,    E::vTopCenter,  E::vTopRight,
                                      E::vMidLeft,    E::vMidCenter,  E::vMidRight,
                                      E::vBottomLeft, E::vBottomCenter, E::vBottomRight};
    return points[preset];
}

// Returns the minimum and maximum anchor of a preset, or nothing when the preset defines none.
std::optional<std::pair<Vector2, Vector2>> AnchorsOf(AnchorPresets preset) {
    const auto value = static_cast<std::int32_t>(preset);
    // A point preset has equal minimum and maximum anchors, so one table entry serves for both.
    if (value >= 0 && value <= 8) return std::make_pair(Point(value), Point(value));
    switch (preset) {
        case AnchorPresets::VertStretchLeft: return std::make_pair(Vector2(0, 0), Vector2(0, 1));
        case AnchorPresets::VertStretchRight: return std::make_pair(Vector2(1, 0), Vector2(1, 1));
        case AnchorPresets::VertStretchCenter: return std::make_pair(Vector2(0.5f, 0), Vector2(0.5f, 1));
        case AnchorPresets::HorStretchTop: return std::make_pair(Vector2(0, 1), Vector2(1, 1));
        case AnchorPresets::HorStretchMiddle: return std::make_pair(Vector2(0, 0.5f), Vector2(1, 0.5f));
        case AnchorPresets::HorStretchBottom: return std::make_pair(Vector2(0, 0), Vector2(1, 0));
        case AnchorPresets::StretchAll: return std::make_pair(Vector2(0, 0), Vector2(1, 1));
        // BottomStretch (9) and values outside the enum end here, which lets SetAnchor leave the
        // present anchors alone.
        default: return std::nullopt;
    }
}

}  // namespace

void RectTransformExtension::SetAnchoredPositionX(RectTransform& rectTransform, float x) {
    rectTransform.SetAnchoredPosition({x, rectTransform.anchoredPosition().y});
}

void RectTransformExtension::SetAnchoredPositionY(RectTransform& rectTransform, float y) {
    rectTransform.SetAnchoredPosition({rectTransform.anchoredPosition().x, y});
}

void RectTransformExtension::SetAnchoredPosition(RectTransform& rectTransform, Vector2 v2) {
    rectTransform.SetAnchoredPosition(v2);
}

void RectTransformExtension::SetSizeDeltaX(RectTransform& rectTransform, float x) {
    rectTransform.SetSizeDelta({x, rectTransform.sizeDelta().y});
}

void RectTransformExtension::SetSizeDeltaY(RectTransform& rectTransform, float y) {
    rectTransform.SetSizeDelta({rectTransform.sizeDelta().x, y});
}

void RectTransformExtension::SetOffsetMaxX(RectTransform& rect, float right) {
    rect.SetOffsetMax({right, rect.offsetMax().y});
}

void RectTransformExtension::SetOffsetMaxY(RectTransform& rect, float top) {
    rect.SetOffsetMax({rect.offsetMax().x, top});
}

void RectTransformExtension::SetOffsetMinX(RectTransform& rect, float left) {
    rect.SetOffsetMin({left, rect.offsetMin().y});
}

void RectTransformExtension::SetOffsetMinY(RectTransform& rect, float bottom) {
    rect.SetOffsetMin({rect.offsetMin().x, bottom});
}

void RectTransformExtension::InitOffsetMaxMin(RectTransform& rect) {
    rect.SetOffsetMax(Vector2::zero());
    rect.SetOffsetMin(Vector2::zero());
}

// The flags add up: left_right and top_bottom together set the same four offsets as round does.
// With all three false, only scale and position are reset.
void RectTransformExtension::InitScaleAndPos(RectTransform& rectTransform, bool left_right, bool top_bottom,
                                             bool round) {
    rectTransform.SetLocalScale(engine::Vector3::one());
    rectTransform.SetAnchoredPosition3D(engine::Vector3::zero());
    if (left_right) {
        SetOffsetMaxX(rectTransform, 0);
        SetOffsetMinX(rectTransform, 0);
    }
    if (top_bottom) {
        SetOffsetMaxY(rectTransform, 0);
        SetOffsetMinY(rectTransform, 0);
    }
    if (round) InitOffsetMaxMin(rectTransform);
}

void RectTransformExtensions::SetAnchor(RectTransform& source, AnchorPresets allign, std::int32_t offsetX,
                                        std::int32_t offsetY) {
    source.SetAnchoredPosition({static_cast<float>(offsetX), static_cast<float>(offsetY)});
    // HorStretchTop with offsets 0 and -10 sets the anchored position to (0, -10) and then the
    // anchors to (0, 1) and (1, 1).
    if (const auto anchors = AnchorsOf(allign)) source.SetAnchors(anchors->first, anchors->second);
}

void RectTransformExtensions::SetPivot(RectTransform& source, PivotPresets preset) {
    const auto value = static_cast<std::int32_t>(preset);
    // The range test protects the unchecked table index in Point.
    if (value >= 0 && value <= 8) source.SetPivot(Point(value));
}

AnchorPresets RectTransformExtensions::GetAnchorPresets(const RectTransform& source) {
    // BottomStretch must stay out of this list: AnchorsOf returns nothing for it, and the loop
    // below dereferences the result without a test.
    static constexpr AnchorPresets order[] = {
        AnchorPresets::TopLeft,         AnchorPresets::TopCenter,         AnchorPresets::TopRight,
        AnchorPresets::MiddleLeft,      AnchorPresets::MiddleCenter,      AnchorPresets::MiddleRight,
        AnchorPresets::BottomLeft,      AnchorPresets::BottomCenter,      AnchorPresets::BottomRight,
        AnchorPresets::HorStretchTop,   AnchorPresets::HorStretchMiddle,  AnchorPresets::HorStretchBottom,
        AnchorPresets::VertStretchLeft, AnchorPresets::VertStretchCenter, AnchorPresets::VertStretchRight,
        AnchorPresets::StretchAll,
    };
    for (AnchorPresets preset : order) {
        const auto anchors = AnchorsOf(preset);
        // Vector2 equality is within a squared distance of 1e-10.
        if (source.anchorMin() == anchors->first && source.anchorMax() == anchors->second) return preset;
    }
    // Custom anchors give the same answer as truly centred ones, so this result alone doesn't
    // prove that the rect is centred.
    return AnchorPresets::MiddleCenter;
}

PivotPresets RectTransformExtensions::GetPivotPresets(const RectTransform& source) {
    for (int preset = 0; preset <= 8; ++preset) {
        // The loop index serves both as table index and as enum value, which holds as long as
        // PivotPresets keeps the numbering of Point.
        if (source.pivot() == Point(preset)) return static_cast<PivotPresets>(preset);
    }
    return PivotPresets::MiddleCenter;
}
