#pragma once

#include "engine/math/Vector2.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

// Sets its root canvas's scale factor from the screen size.
class CanvasScaler : public UIBehaviour {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    // ConstantPixelSize: the scale factor as given.
    float scaleFactor = 1.0f;
    // ScaleWithScreenSize: the size the layout was made for.
    Vector2 referenceResolution{800.0f, 600.0f};
    // Expand by default: the whole reference area always fits on the screen (the scale is the smaller of the
    // width and height ratios), so nothing laid out for the reference size is cut off on a screen of another
    // shape, and the extra room goes to the longer side. MatchWidthOrHeight blends the two ratios
    // logarithmically by matchWidthOrHeight (0 follows the width, 1 the height); Shrink takes the larger ratio.
    ScreenMatchMode screenMatchMode = ScreenMatchMode::Expand;
    float matchWidthOrHeight = 0.0f;
    float referencePixelsPerUnit = 100.0f;

    // The scale factor for a screen of that many pixels.
    float ScaleFor(Vector2 screenSize) const;
    // Applies it to the canvas on this object when that is a root in screen space covering `screenSize`
    // pixels; the canvas update calls it.
    void Handle(Vector2 screenSize);
};

}  // namespace engine
