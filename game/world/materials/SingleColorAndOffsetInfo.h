#pragma once

#include <memory>

#include "engine/math/Color.h"
#include "engine/math/Gradient.h"
#include "engine/math/Vector2.h"
#include "engine/render/Material.h"

// One material a ColorAndOffsetControl animates (shared: every renderer using it changes).
struct SingleColorAndOffsetInfo {
    std::shared_ptr<engine::Material> material;
    bool isOpenEmissionAnim = false;
    engine::Gradient gradient;
    float colorChangeSpeed = 1;
    engine::Vector2 minMaxSlider{0, 0};
    float intensitySpeed = 0;
    bool isOpenUVAnim = false;
    engine::Vector2 offsetSpeed{0, 0};
    engine::Color oriColor;
    engine::Vector2 oriUV;
    bool emissionColorDirection = true;
    bool intensityDirection = true;
    engine::Vector2 moveUV;
    float pos = 0;
    float intensity = 1;

    // Remembers the material's emission and base map offset.
    void Start();
    void UpdateEmission(float dt);
    void UpdateOffset(float dt);
};
