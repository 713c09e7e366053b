#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "game/shop/icons/AbsItemIconBase.h"

namespace engine {
class Image;
}

// A paint: its bucket picture, loaded when asked for, tinted by the colour it is given.
class PaintItemIcon : public AbsItemIconBase {
public:
    engine::Ref<engine::Image> image_icon;
    engine::Ref<engine::Image> image_bucket;
    engine::Color oriColor = engine::Color::white();
    engine::Vector2 size{450, 300};

    engine::Color GetColor() const override;
    void SetColor(engine::Color color) override;
    void Draw(int itemID, int count, RequestIconSource requestSource) override;
};
