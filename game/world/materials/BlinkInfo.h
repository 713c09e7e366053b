#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/MeshRenderer.h"

// Renderers whose shared material's emission pulses between two strengths.
struct BlinkInfo {
    std::vector<engine::Ref<engine::MeshRenderer>> mrArray;
    engine::Vector2 minMaxSlider;
    float speed = 0;
    std::vector<engine::Color> color;
    float Value = 0;
    bool isAdd = false;

    void Start();
    void Update(float dt);
};
