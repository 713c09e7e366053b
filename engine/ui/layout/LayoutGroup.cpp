/*
 * Gathers the children a layout group places, holds the group's sizes per axis and turns distances
 * from the top-left corner into anchored positions. The horizontal input pass refills the child
 * list, which then stands until the next such pass, so that pass has to run before the list is
 * read.
 */
#include "engine/ui/layout/LayoutGroup.h"

#include "engine/core/ComponentCast.h"
#include "engine/core/GameObject.h"
#include "engine/ui/graphics/MeshInputs.h"
#include "engine/ui/layout/RectTransform.h"

namespace engine {

void LayoutGroup::CalculateLayoutInputHorizontal() {
    rectChildren_.clear();
    for (int i = 0; i < transform()->childCount(); ++i) {
        auto* child = ComponentCast<RectTransform>(transform()->GetChild(i));
        if (!child || !child->gameObject()->activeInHierarchy()) continue;
        bool ignored = false;
        for (const Component* component : child->gameObject()->components()) {
            const ILayoutIgnorer* ignorer = ComponentCast<ILayoutIgnorer>(component);
            // One enabled ignorer that says so is enough; a disabled one has no say.
            if (ignorer && component->isActiveAndEnabled() && ignorer->ignoreLayout()) ignored = true;
        }
        if (!ignored) rectChildren_.push_back(child);
    }
}

void LayoutGroup::AppendLayoutInputs(MeshInputs& inputs) const {
    inputs.Add(padding.left);
    inputs.Add(padding.right);
    inputs.Add(padding.top);
    inputs.Add(padding.bottom);
    inputs.Add(childAlignment);
}

void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis) {
    totalMin_[axis] = totalMin;
    totalPreferred_[axis] = totalPreferred;
    totalFlexible_[axis] = totalFlexible;
}

float LayoutGroup::GetAlignmentOnAxis(int axis) const {
    const int a = static_cast<int>(childAlignment);
    // Value 5 gives 5 % 3 = 2, so 1 on x, and 5 / 3 = 1, so 0.5 on y.
    return axis == 0 ? static_cast<float>(a % 3) * 0.5f : static_cast<float>(a / 3) * 0.5f;
}

float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    const float requiredSpace =
        requiredSpaceWithoutPadding + static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
    const float available = rectTransform()->rect().size()[axis];
    // Negative when the content is too big. With 200 available, padding 10 and 20, and content of
    // 100, it is 70, so centred content starts at 10 + 35 = 45.
    const float surplus = available - requiredSpace;
    return static_cast<float>(axis == 0 ? padding.left : padding.top) + surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& rect, int axis, float pos, float scaleFactor) {
    SetChildAlongAxis(rect, axis, pos, rect.sizeDelta()[axis], scaleFactor);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& rect, int axis, float pos, float size, float scaleFactor) {
    // Both anchors on one point span nothing, so the size delta set below is the size itself.
    rect.SetAnchors(Vector2::up(), Vector2::up());
    Vector2 sizeDelta = rect.sizeDelta();
    sizeDelta[axis] = size;
    rect.SetSizeDelta(sizeDelta);
    Vector2 anchored = rect.anchoredPosition();
    // y points up, so down from the top is negative: pos 10, size 40, pivot 0.5 and scale 1 give
    // 30 on x, -30 on y.
    anchored[axis] = axis == 0 ? pos + size * rect.pivot()[axis] * scaleFactor
                               : -pos - size * (1.0f - rect.pivot()[axis]) * scaleFactor;
    rect.SetAnchoredPosition(anchored);
}

}  // namespace engine
