/*
 * Turns shader files into registered Shaders and resolves keys to them. Find looks among the keys
 * already loaded, then for a file, then among the shaders registered by name. Read parses a file
 * into passes and default values and hands the result to Shader::Add, which owns it; the table
 * here holds only addresses.
 */
#include "engine/render/material/ShaderFile.h"

#include <map>
#include <string>

#include "engine/assets/FieldReader.h"
#include "engine/assets/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/render/BuiltinShaders.h"

namespace engine {
namespace {

// Keys read from files this run; a reset reads them again (tests write other files under the same key).
std::map<std::string, const Shader*, std::less<>>& Loaded() {
    static std::map<std::string, const Shader*, std::less<>> loaded;
    return loaded;
}

// Registered during static initialization. A reset empties only this table, not the shader
// registry, so reading a key again replaces its shader in place and materials holding the old
// address see the new text.
const bool resetRegistered = [] {
    Runtime::OnReset([] { Loaded().clear(); });
    return true;
}();

// An absent member gives an empty string, and the caller decides whether that is allowed. The
// stage may be one string or an array of lines.
std::string Glsl(const nlohmann::json& pass, const char* name, ReadContext& context) {
    auto it = pass.find(name);
    if (it == pass.end()) return {};
    ReadContext::Member member(context, name);
    if (it->is_string()) return it->get<std::string>();
    if (!it->is_array()) context.Fail("GLSL is a string or an array of lines");
    std::string text;
    for (std::size_t i = 0; i < it->size(); ++i) {
        ReadContext::Index index(context, i);
        if (!(*it)[i].is_string()) context.Fail("expected a line of GLSL");
        // Each line gets its own line end, which keeps preprocessor directives such as #define on
        // lines of their own.
        text += (*it)[i].get<std::string>() + "\n";
    }
    return text;
}

// The kind picks the function that builds the pass and with it the starting render state; the file
// then overrides single flags.
ShaderPass ReadPass(const nlohmann::json& value, ReadContext& context) {
    CheckMembers(value, {"name", "kind", "vertex", "fragment", "blend", "additive", "depthTest", "depthWrite", "cull"},
                 context);
    const std::string name = Member<std::string>(value, "name", "Pass", context);
    const std::string kind = Member<std::string>(value, "kind", "scene", context);
    const std::string vertex = Glsl(value, "vertex", context);
    const std::string fragment = Glsl(value, "fragment", context);
    if (fragment.empty()) context.Fail("a pass needs its \"fragment\" stage");
    ShaderPass pass;
    if (kind == "scene") {
        // The vertex text is passed on even when empty, unlike for "fullTarget", where it replaces
        // the built source only if the file gives one.
        pass = SceneShaderPass(name, fragment, vertex);
    } else if (kind == "fullTarget") {
        pass = FullTargetShaderPass(name, fragment);
        if (!vertex.empty()) pass.vertexSource = vertex;
    } else {
        ReadContext::Member member(context, "kind");
        context.Fail("a pass kind is \"scene\" or \"fullTarget\", not \"" + kind + "\"");
    }
    // Each default is the flag the built pass already has, so a member left out keeps its kind's
    // setting. colorWrite cannot be set from a file.
    pass.blend = Member(value, "blend", pass.blend, context);
    pass.additive = Member(value, "additive", pass.additive, context);
    pass.depthTest = Member(value, "depthTest", pass.depthTest, context);
    pass.depthWrite = Member(value, "depthWrite", pass.depthWrite, context);
    pass.cull = Member(value, "cull", pass.cull, context);
    return pass;
}

// Reads each property of one group as a T and stores it through the given setter, so the three
// groups differ only in type and setter.
template <class T>
void ReadNamed(const nlohmann::json& value, const char* group, MaterialPropertyBlock& block, ReadContext& context,
               void (MaterialPropertyBlock::*set)(std::string_view, T)) {
    ForEachProperty(value, group, context, [&](const std::string& name, const nlohmann::json& v) {
        T read{};
        ReadValue(read, v, context);
        (block.*set)(name, read);
    });
}

}  // namespace

void ReadShaderValues(const nlohmann::json& value, MaterialPropertyBlock& block, ReadContext& context) {
    ReadNamed<Color>(value, "colors", block, context, &MaterialPropertyBlock::SetColor);
    ReadNamed<float>(value, "floats", block, context, &MaterialPropertyBlock::SetFloat);
    ReadNamed<Vector4>(value, "vectors", block, context, &MaterialPropertyBlock::SetVector);
}

const Shader* ShaderFile::Read(const std::filesystem::path& file, std::string name) {
    const nlohmann::json root = ParseJsonFile(file);
    // A context of its own, so that errors name the shader file even when a material's read led
    // here.
    ReadContext context(file.string());
    CheckMembers(root, {"queue", "defaults", "passes"}, context);
    const int queue = Member(root, "queue", 2000, context);
    MaterialPropertyBlock defaults;
    if (auto it = root.find("defaults"); it != root.end()) {
        ReadContext::Member member(context, "defaults");
        CheckMembers(*it, {"colors", "floats", "vectors"}, context);
        ReadShaderValues(*it, defaults, context);
    }
    auto passes = root.find("passes");
    // An empty array is refused as well, so a shader read from a file has at least one pass.
    if (passes == root.end() || !passes->is_array() || passes->empty()) context.Fail("a shader needs its \"passes\"");
    std::vector<ShaderPass> read;
    {
        ReadContext::Member member(context, "passes");
        for (std::size_t i = 0; i < passes->size(); ++i) {
            ReadContext::Index index(context, i);
            read.push_back(ReadPass((*passes)[i], context));
        }
    }
    // The shader is registered only once every pass has been read, so a file that fails midway
    // leaves the registered one as it was.
    return Shader::Add(Shader(std::move(name), std::move(read), queue, std::move(defaults)));
}

const Shader* ShaderFile::Find(std::string_view key, ReadContext& context) {
    if (auto it = Loaded().find(key); it != Loaded().end()) return it->second;
    const std::filesystem::path file = Resources::ContentRoot() / "Resources" / (std::string(key) + ".shader");
    // The file is tried before the registry, so a file under a built-in shader's name takes that
    // shader's place.
    if (std::filesystem::exists(file)) {
        const Shader* shader = Read(file, std::string(key));
        // Reached only after a successful read; a key whose file failed is tried again at the next
        // call.
        Loaded().emplace(std::string(key), shader);
        return shader;
    }
    // Shader::Find logs an error for an unknown name, so Exists is asked first and the failure is
    // reported once, through the context.
    if (Shader::Exists(key)) return Shader::Find(key);
    context.Fail("no shader \"" + std::string(key) + "\" (neither built in nor " + file.string() + ")");
}

}  // namespace engine

void engine::FieldReader<const engine::Shader*>::Read(const Shader*& out, const nlohmann::json& value,
                                                       ReadContext& context) {
    // Null is a valid value and leaves the field without a shader.
    out = nullptr;
    if (value.is_null()) return;
    if (!value.is_string()) context.Fail("expected a shader name or key, or null");
    out = ShaderFile::Find(value.get<std::string>(), context);
}
