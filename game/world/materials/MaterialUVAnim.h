#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/render/Material.h"

// Scrolls the base map of the UI image's material beside it, backwards by Speed_U and Speed_V per second.
class MaterialUVAnim : public engine::Component {
public:
    float Speed_U = 0;
    float Speed_V = 0;
    engine::Ref<engine::Material> material;
    engine::Vector2 offset;

    void OnEnable() override;
    void Update() override;
};
