/*
 * Sizes several bars against one shared track. The full sizes are measured first, and each value
 * then scales its own bar's full width, so a new measurement also redraws the bars from the stored
 * values.
 */
#include "game/ui/widgets/KTMultiSlider.h"

#include <algorithm>

#include "engine/ui/graphics/Graphic.h"
#include "engine/ui/layout/RectTransform.h"

void KTMultiSlider::Awake() { OnRectSizeChange(); }

void KTMultiSlider::OnRectSizeChange() {
    const float width = graphic_background ? graphic_background->rectTransform()->sizeDelta().x : 0.0f;
    v2Array.clear();
    sizeArray.clear();
    for (const auto& bar : graphicForegroundArray) {
        // A null bar still gets an entry, which keeps the indices of all the arrays aligned.
        const engine::Vector2 full{width, bar ? bar->rectTransform()->sizeDelta().y : 0.0f};
        sizeArray.push_back(full);
        v2Array.push_back(full);
    }
    // Values already set survive and new bars start at 0; SetValue writes into this array, so it
    // must have its length first.
    ValueArray.resize(graphicForegroundArray.size(), 0.0f);
    for (std::size_t i = 0; i < graphicForegroundArray.size(); ++i) SetValue(static_cast<int>(i), ValueArray[i]);
}

void KTMultiSlider::SetValue(int index, float value) {
    // Before the first measurement sizeArray is empty, so a value set that early is dropped.
    if (index < 0 || static_cast<std::size_t>(index) >= std::min(graphicForegroundArray.size(), sizeArray.size())) return;
    const auto i = static_cast<std::size_t>(index);
    ValueArray[i] = std::clamp(value, 0.0f, 1.0f);
    // On a track 200 wide, a value of 0.25 gives a bar 50 wide with its height unchanged.
    v2Array[i] = {ValueArray[i] * sizeArray[i].x, sizeArray[i].y};
    if (graphicForegroundArray[i]) graphicForegroundArray[i]->rectTransform()->SetSizeDelta(v2Array[i]);
}
