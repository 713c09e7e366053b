#pragma once

#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace engine {

enum class LightShadows { None, Hard, Soft };

// The scene's directional light: it shines along its transform's forward. The first active one is used.
class Light : public Component {
public:
    Color color = Color::white();
    float intensity = 1.0f;
    LightShadows shadows = LightShadows::None;
    float shadowStrength = 1.0f;  // 0..1: how much of the light a shadow takes away
    float shadowBias = 0.0015f;   // of the shadow map's depth range

    static Light* main();
};

}  // namespace engine
