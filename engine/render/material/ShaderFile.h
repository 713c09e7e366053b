#pragma once

#include <filesystem>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/assets/FieldReader.h"
#include "engine/assets/ReadContext.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Shader.h"

namespace engine {

// Shaders authored as content: <content root>/Resources/<key>.shader, a JSON object
//   { "queue": 2000,
//     "defaults": { "colors": {...}, "floats": {...}, "vectors": {...} },
//     "passes": [ { "name": "Blur", "kind": "fullTarget" or "scene", "vertex": GLSL, "fragment": GLSL,
//                   "blend": false, "additive": false, "depthTest": true, "depthWrite": true, "cull": true } ] }
// GLSL is a string or an array of lines. A "scene" pass has the scene's uniforms and helpers before both
// stages and the built-in vertex stage when it gives none; a "fullTarget" pass draws over a whole target from
// _MainTex, without depth or culling unless it says so. The shader is known by its key from then on.
class ShaderFile {
public:
    // The built-in shader of that name, else the one in the key's file (read once a run). Fails the read in
    // `context` when neither exists or the file is malformed.
    static const Shader* Find(std::string_view key, ReadContext& context);
    static const Shader* Read(const std::filesystem::path& file, std::string name);
};

// Calls each(name, value) for the members of root[group], an object by property name, with the read's
// path at that member.
template <class Each>
void ForEachProperty(const nlohmann::json& root, const char* group, ReadContext& context, Each each) {
    auto it = root.find(group);
    if (it == root.end()) return;
    ReadContext::Member member(context, group);
    if (!it->is_object()) context.Fail("expected an object of property names");
    for (auto entry = it->begin(); entry != it->end(); ++entry) {
        ReadContext::Member property(context, entry.key());
        each(entry.key(), entry.value());
    }
}

// "colors", "floats" and "vectors" of a shader's defaults or a material, by property name, into `block`.
void ReadShaderValues(const nlohmann::json& value, MaterialPropertyBlock& block, ReadContext& context);

}  // namespace engine

// Shader fields of components: "Shaders/WaveDiffusion" (a built-in name or a shader file's key), or null for none.
template <>
struct engine::FieldReader<const engine::Shader*> {
    static void Read(const Shader*& out, const nlohmann::json& value, ReadContext& context);
};
