#pragma once

#include <vector>

#include "engine/math/Vector2.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/layout/ILayoutElement.h"
#include "engine/ui/text/TextAnchor.h"

namespace engine {

class RectTransform;

struct RectOffset {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
    int horizontal() const { return left + right; }
    int vertical() const { return top + bottom; }
};

// Base of the groups that place their active children (those not ignoring layout) inside their rect, less
// the padding, and report the size they need as a layout element.
class LayoutGroup : public UIBehaviour, public ILayoutElement, public ILayoutGroup {
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    void CalculateLayoutInputHorizontal() override;
    void AppendLayoutInputs(MeshInputs& inputs) const override;
    float minWidth() const override { return totalMin_[0]; }
    float preferredWidth() const override { return totalPreferred_[0]; }
    float flexibleWidth() const override { return totalFlexible_[0]; }
    float minHeight() const override { return totalMin_[1]; }
    float preferredHeight() const override { return totalPreferred_[1]; }
    float flexibleHeight() const override { return totalFlexible_[1]; }

protected:
    const std::vector<RectTransform*>& rectChildren() const { return rectChildren_; }
    void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis);
    float GetTotalMinSize(int axis) const { return totalMin_[axis]; }
    float GetTotalPreferredSize(int axis) const { return totalPreferred_[axis]; }
    float GetTotalFlexibleSize(int axis) const { return totalFlexible_[axis]; }
    // Where content of that size (without padding) starts on the axis, by the child alignment.
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    // 0, 0.5 or 1: the alignment's share on the axis (for y, 0 is the top).
    float GetAlignmentOnAxis(int axis) const;
    // Anchors the child at the top-left corner and places it `pos` in from that edge on the axis; with a size,
    // sets that too. scaleFactor is the child's scale on the axis when the group takes scales into account.
    static void SetChildAlongAxis(RectTransform& rect, int axis, float pos, float scaleFactor = 1.0f);
    static void SetChildAlongAxis(RectTransform& rect, int axis, float pos, float size, float scaleFactor);

private:
    std::vector<RectTransform*> rectChildren_;
    Vector2 totalMin_;
    Vector2 totalPreferred_;
    Vector2 totalFlexible_;
};

}  // namespace engine
