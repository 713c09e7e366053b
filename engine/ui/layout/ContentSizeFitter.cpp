/*
 * Resizes its own rect on each axis to the minimum or preferred size that LayoutUtility reports.
 * The horizontal and vertical layout calls both end in Fit, which handles one axis at a time.
 */
#include "engine/ui/layout/ContentSizeFitter.h"

#include "engine/ui/graphics/MeshInputs.h"
#include "engine/ui/layout/LayoutUtility.h"
#include "engine/ui/layout/RectTransform.h"

namespace engine {

void ContentSizeFitter::AppendLayoutInputs(MeshInputs& inputs) const {
    inputs.Add(horizontalFit);
    inputs.Add(verticalFit);
}

void ContentSizeFitter::Fit(int axis) {
    const FitMode mode = axis == 0 ? horizontalFit : verticalFit;
    RectTransform* rect = rectTransform();
    // Unconstrained leaves that axis exactly as it was.
    if (mode == FitMode::Unconstrained || !rect) return;
    const float size =
        mode == FitMode::MinSize ? LayoutUtility::GetMinSize(*rect, axis) : LayoutUtility::GetPreferredSize(*rect, axis);
    rect->SetSizeWithCurrentAnchors(axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical, size);
}

}  // namespace engine
