#pragma once

#include "engine/core/Component.h"

// Slides its renderer's own main texture sideways with the game time.
class AnimatedUVs : public engine::Component {
public:
    float scrollSpeed = 0.5f;

    void Update() override;
};
