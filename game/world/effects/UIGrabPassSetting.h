#pragma once

#include <memory>
#include <string>

#include "engine/math/Color.h"
#include "engine/render/Material.h"

// The interface camera's grab, edited on the renderer asset.
struct UIGrabPassSetting {
    std::string uiCameraName;
    // Pass 0 tints ("_ColorTint"), passes 2 and 3 blur down and up, spread by "_BlurRange".
    std::shared_ptr<engine::Material> blurredMaterial;
    engine::Color colorCover = engine::Color::white();
    int blurTimes = 1;
    float blurRange = 1.0f;
    // Divisor of the camera size for the first blur level; at least 1.
    int downSampling = 1;
    bool isEnable = false;
};
