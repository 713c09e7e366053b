#pragma once

#include <string>
#include <vector>

#include "engine/render/Shader.h"

namespace engine {

// The shaders every run has: "Lit", "Unlit", "VertexColor", "Particles", "Particles/Additive", "UI", "Sky",
// "Hidden/Blit", "Hidden/Bloom", "Hidden/ShadowCaster".
std::vector<Shader> BuiltinShaders();

// A pass drawing scene geometry: the scene's uniforms (camera, light, fog, shadows) and helpers come before
// both stages; an empty vertex stage is the built-in one (world position, normal, uv, colour).
ShaderPass SceneShaderPass(std::string name, const std::string& fragment, const std::string& vertex = {});
// A pass over a whole target: the vertex stage gives v_UV over the target, the source is _MainTex.
ShaderPass FullTargetShaderPass(std::string name, std::string fragment);

}  // namespace engine
