#pragma once

#include <cstdint>

#include "engine/math/Vector2.h"
#include "engine/ui/layout/RectTransform.h"

// Anchor presets of a rect: single points, stretches along one edge or across, and everything.
enum class AnchorPresets : std::int32_t {
    TopLeft = 0,
    TopCenter = 1,
    TopRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    BottomLeft = 6,
    BottomCenter = 7,
    BottomRight = 8,
    BottomStretch = 9,  // no anchors of its own: the rect keeps its anchors
    VertStretchLeft = 10,
    VertStretchRight = 11,
    VertStretchCenter = 12,
    HorStretchTop = 13,
    HorStretchMiddle = 14,
    HorStretchBottom = 15,
    StretchAll = 16,
};

enum class PivotPresets : std::int32_t {
    TopLeft = 0,
    TopCenter = 1,
    TopRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    BottomLeft = 6,
    BottomCenter = 7,
    BottomRight = 8,
};

// One axis of a rect's position, size or edge offsets at a time, and resets to fill or sit at the parent's
// origin.
class RectTransformExtension {
public:
    static void SetAnchoredPositionX(engine::RectTransform& rectTransform, float x);
    static void SetAnchoredPositionY(engine::RectTransform& rectTransform, float y);
    static void SetAnchoredPosition(engine::RectTransform& rectTransform, engine::Vector2 v2);
    static void SetSizeDeltaX(engine::RectTransform& rectTransform, float x);
    static void SetSizeDeltaY(engine::RectTransform& rectTransform, float y);
    static void SetOffsetMaxX(engine::RectTransform& rect, float right);
    static void SetOffsetMaxY(engine::RectTransform& rect, float top);
    static void SetOffsetMinX(engine::RectTransform& rect, float left);
    static void SetOffsetMinY(engine::RectTransform& rect, float bottom);
    // Both corner offsets zero: the rect fills its anchor box.
    static void InitOffsetMaxMin(engine::RectTransform& rect);
    // Scale one and anchored position zero; then the horizontal offsets zero when left_right, the vertical
    // ones when top_bottom, all of them when round.
    static void InitScaleAndPos(engine::RectTransform& rectTransform, bool left_right, bool top_bottom, bool round);
};

// Anchors and pivot by named presets.
class RectTransformExtensions {
public:
    static const engine::Vector2 vTopLeft;
    static const engine::Vector2 vMidLeft;
    static const engine::Vector2 vBottomLeft;
    static const engine::Vector2 vTopRight;
    static const engine::Vector2 vMidRight;
    static const engine::Vector2 vBottomRight;
    static const engine::Vector2 vTopCenter;
    static const engine::Vector2 vMidCenter;
    static const engine::Vector2 vBottomCenter;

    // The anchored position first, then the preset's anchors (BottomStretch and unknown values keep them).
    static void SetAnchor(engine::RectTransform& source, AnchorPresets allign, std::int32_t offsetX = 0,
                          std::int32_t offsetY = 0);
    // Unknown values change nothing.
    static void SetPivot(engine::RectTransform& source, PivotPresets preset);
    // The first preset (single points, then the stretches) whose anchors match; MiddleCenter when none does.
    static AnchorPresets GetAnchorPresets(const engine::RectTransform& source);
    static PivotPresets GetPivotPresets(const engine::RectTransform& source);
};
