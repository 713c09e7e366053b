#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/MaterialPropertyBlock.h"

namespace engine {

// One way of drawing: a vertex and a fragment stage in GLSL 330 core, compiled per set of enabled keywords
// (each enabled keyword becomes a #define).
struct ShaderPass {
    std::string name;
    std::string vertexSource;
    std::string fragmentSource;
    bool blend = false;      // src-alpha, one-minus-src-alpha
    bool additive = false;   // one, one
    bool depthTest = true;
    bool depthWrite = true;
    bool cull = true;
    bool colorWrite = true;  // off for passes that only mark the stencil
};

// A shader by name with its passes. The built-in ones (engine/render/BuiltinShaders.h) exist from the start;
// content shaders (a blur for a render feature) are added with Add.
class Shader {
public:
    Shader(std::string name, std::vector<ShaderPass> passes, int renderQueue = 2000,
           MaterialPropertyBlock defaults = {});

    const std::string& name() const { return name_; }
    const std::vector<ShaderPass>& passes() const { return passes_; }
    int passCount() const { return static_cast<int>(passes_.size()); }
    // 2000 opaque, 3000 transparent; materials start with it.
    int renderQueue() const { return renderQueue_; }
    // Values a material that does not set a property draws with (else 0, and white for textures).
    const MaterialPropertyBlock& defaults() const { return defaults_; }
    // Grows each time Add replaces this shader, so compiled programs of the old text are dropped.
    int revision() const { return revision_; }

    // Null (and an error logged) when no shader has that name.
    static const Shader* Find(std::string_view name);
    static bool Exists(std::string_view name);
    // Adds or replaces the shader of that name.
    static const Shader* Add(Shader shader);

    // A stable number for a property name: the same name gives the same id for the whole run.
    static int PropertyToID(std::string_view name);
    static const std::string& IDToName(int id);

private:
    std::string name_;
    std::vector<ShaderPass> passes_;
    int renderQueue_;
    MaterialPropertyBlock defaults_;
    int revision_ = 0;
};

}  // namespace engine
