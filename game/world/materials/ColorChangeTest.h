#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "engine/tween/Tweener.h"

// Swings a shared material's emission between two colours, back and forth every 2.5 s while enabled.
class ColorChangeTest : public engine::Component {
public:
    engine::Color color_a;
    engine::Color Color_b;
    std::shared_ptr<engine::Material> material;
    float value = 0;

    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Tweener swing_;
};
