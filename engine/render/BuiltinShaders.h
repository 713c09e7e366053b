#pragma once

#include <vector>

#include "engine/render/Shader.h"

namespace engine {

// The shaders every run has: "Lit", "Unlit", "VertexColor", "UI", "Sky", "Hidden/Blit", "Hidden/Bloom",
// "Hidden/ShadowCaster".
std::vector<Shader> BuiltinShaders();

}  // namespace engine
