#pragma once

#include <memory>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/Material.h"

// One material whose emission pulses between two strengths.
struct MaterialBlinkInfo {
    std::shared_ptr<engine::Material> material;
    engine::Vector2 minMaxSlider;
    float speed = 0;
    engine::Color color;
    float Value = 0;
    bool isAdd = false;

    void Start();
    void Update(float dt);
};
