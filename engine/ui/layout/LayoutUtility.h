#pragma once

#include <functional>

#include "engine/ui/layout/ILayoutElement.h"

namespace engine {

class RectTransform;

// The layout sizes of a rect, from the enabled layout elements on its object. Axis 0 is horizontal.
class LayoutUtility {
public:
    static float GetMinSize(const RectTransform& rect, int axis);
    // Never below the min size.
    static float GetPreferredSize(const RectTransform& rect, int axis);
    static float GetFlexibleSize(const RectTransform& rect, int axis);

    // The value of the element with the highest priority that has one (>= 0), else `defaultValue`.
    static float GetLayoutProperty(const RectTransform& rect, const std::function<float(const ILayoutElement&)>& property,
                                   float defaultValue);
};

}  // namespace engine
