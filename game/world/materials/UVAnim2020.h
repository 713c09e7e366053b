#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"

// Scrolls its mesh renderer's own material: the base map by MainSpeed, the decal layer's offset by ColorSpeed.
class UVAnim2020 : public engine::Component {
public:
    engine::Vector2 MainSpeed;
    engine::Vector2 ColorSpeed;
    engine::Vector2 _mainValue;
    engine::Vector4 _colorValue;

    void Start() override;
    void Update() override;
};
