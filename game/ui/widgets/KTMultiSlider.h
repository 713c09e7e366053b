#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

namespace engine {
class Graphic;
}

// Several bars drawn over one track: each bar's width is its value's share of the background's width.
class KTMultiSlider : public engine::Component {
public:
    void Awake() override;

    // Clamped to 0..1; an index without a bar is ignored.
    void SetValue(int index, float value);
    // Takes the full sizes again after the gauge's layout changed.
    void OnRectSizeChange();

    engine::Ref<engine::Graphic> graphic_background;
    std::vector<engine::Ref<engine::Graphic>> graphicForegroundArray;
    std::vector<float> ValueArray;
    std::vector<engine::Vector2> v2Array;    // each bar's current size
    std::vector<engine::Vector2> sizeArray;  // each bar's full size
};
