/*
 * Answers what min, preferred and flexible size an object wants by asking its enabled layout
 * elements and settling their differences by priority. It stores nothing and starts no
 * calculation, so the elements' input passes have to run first for the answers to be current.
 */
#include "engine/ui/layout/LayoutUtility.h"

#include <algorithm>

#include "engine/core/ComponentCast.h"
#include "engine/core/GameObject.h"
#include "engine/ui/layout/RectTransform.h"

namespace engine {

float LayoutUtility::GetLayoutProperty(const RectTransform& rect,
                                       const std::function<float(const ILayoutElement&)>& property,
                                       float defaultValue) {
    float value = defaultValue;
    // Below the priorities in normal use, so the first element with an opinion replaces the
    // default, even with a smaller value.
    int bestPriority = -1 << 30;
    for (const Component* component : rect.gameObject()->components()) {
        const ILayoutElement* element = ComponentCast<ILayoutElement>(component);
        if (!element || !component->isActiveAndEnabled()) continue;
        const float v = property(*element);
        // Tested before the priority, so an element without an opinion cannot block a lower one; 0
        // does count as an opinion.
        if (v < 0.0f) continue;
        const int priority = element->layoutPriority();
        // Priority beats size, and size settles ties: 50 at priority 1 wins over 80 at 0, but
        // loses to 60 at 1.
        if (priority > bestPriority) {
            bestPriority = priority;
            value = v;
        } else if (priority == bestPriority && v > value) {
            value = v;
        }
    }
    return value;
}

float LayoutUtility::GetMinSize(const RectTransform& rect, int axis) {
    return axis == 0 ? GetLayoutProperty(rect, [](const ILayoutElement& e) { return e.minWidth(); }, 0.0f)
                     : GetLayoutProperty(rect, [](const ILayoutElement& e) { return e.minHeight(); }, 0.0f);
}

float LayoutUtility::GetPreferredSize(const RectTransform& rect, int axis) {
    const float preferred =
        axis == 0 ? GetLayoutProperty(rect, [](const ILayoutElement& e) { return e.preferredWidth(); }, 0.0f)
                  : GetLayoutProperty(rect, [](const ILayoutElement& e) { return e.preferredHeight(); }, 0.0f);
    // The two may come from different elements: min 120 and preferred 80 give 120.
    return std::max(GetMinSize(rect, axis), preferred);
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rect, int axis) {
    return axis == 0 ? GetLayoutProperty(rect, [](const ILayoutElement& e) { return e.flexibleWidth(); }, 0.0f)
                     : GetLayoutProperty(rect, [](const ILayoutElement& e) { return e.flexibleHeight(); }, 0.0f);
}

}  // namespace engine
