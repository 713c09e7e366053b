#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "game/shop/icons/AbsItemIconBase.h"

namespace engine {
class Image;
}

// A wheel: each wheel has a template of its own whose look is final, so drawing changes nothing.
class WheelItemIcon : public AbsItemIconBase {
public:
    engine::Ref<engine::Image> image_fixed;
    std::vector<engine::Ref<engine::Image>> image_changealbe_list;
    std::vector<engine::Color> color_list;

    engine::Color GetColor() const override;
    void Draw(int, int, RequestIconSource) override {}
};
