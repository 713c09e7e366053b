/*
 * Works out a scale factor from the scaler's settings and the screen size, and writes it with the
 * pixels per unit to the canvas on the same object, leaving nested, inactive and world space
 * canvases untouched.
 */
#include "engine/ui/graphics/CanvasScaler.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/graphics/Canvas.h"

namespace engine {

float CanvasScaler::ScaleFor(Vector2 screenSize) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor;
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f) return 1.0f;
    const float widthRatio = screenSize.x / referenceResolution.x;
    const float heightRatio = screenSize.y / referenceResolution.y;
    switch (screenMatchMode) {
        case ScreenMatchMode::Expand:
            return std::min(widthRatio, heightRatio);
        case ScreenMatchMode::Shrink:
            return std::max(widthRatio, heightRatio);
        case ScreenMatchMode::MatchWidthOrHeight:
            break;
    }
    if (widthRatio <= 0.0f || heightRatio <= 0.0f) return 1.0f;
    const float match = Mathf::Clamp01(matchWidthOrHeight);
    // Blending logarithms weighs doubling and halving alike: ratios 2 and 0.5 at match 0.5 give
    // logs 1 and -1, so the scale is 1, where a plain average would give 1.25.
    const float logScale = Mathf::Lerp(std::log2(widthRatio), std::log2(heightRatio), match);
    return std::exp2(logScale);
}

void CanvasScaler::Handle(Vector2 screenSize) {
    Canvas* canvas = GetComponent<Canvas>();
    if (!canvas || !canvas->isActiveAndEnabled() || !canvas->isRootCanvas()) return;
    if (canvas->effectiveRenderMode() == RenderMode::WorldSpace) return;
    canvas->SetScaleFactor(ScaleFor(screenSize));
    canvas->referencePixelsPerUnit = referencePixelsPerUnit;
}

}  // namespace engine
