#pragma once

#include "engine/core/Ref.h"
#include "game/shop/icons/AbsItemIconBase.h"

namespace engine {
class Image;
}

// Currencies, vehicles, tyre marks, parts and anything else with a sprite of its own.
class CommonItemIcon : public AbsItemIconBase {
public:
    engine::Ref<engine::Image> image_icon;

    engine::Color GetColor() const override;
    void SetColor(engine::Color color) override;
    void Draw(int itemID, int count, RequestIconSource requestSource) override;
};
