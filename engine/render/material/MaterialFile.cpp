/*
 * Builds a Material from its JSON file and resolves the material fields of components. Read finds
 * the shader first, since the material is constructed on it, then applies values, textures, tiling
 * and keywords. Fields and Load go by key through Resources instead of opening the file
 * themselves.
 */
#include "engine/render/material/MaterialFile.h"

#include "engine/assets/AssetLoaders.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Texture2D.h"
#include "engine/render/material/ShaderFile.h"

namespace engine {
std::shared_ptr<Material> MaterialFile::Read(const std::filesystem::path& file) {
    const nlohmann::json root = ParseJsonFile(file);
    ReadContext context(file.string());
    CheckMembers(root, {"shader", "renderQueue", "colors", "floats", "vectors", "textures", "tiling", "keywords"},
                 context);
    auto shaderName = root.find("shader");
    if (shaderName == root.end() || !shaderName->is_string()) context.Fail("a material needs its \"shader\" name");
    const Shader* shader = nullptr;
    {
        // While this scope lasts, a failure inside the shader lookup is reported against the
        // "shader" member.
        ReadContext::Member member(context, "shader");
        shader = ShaderFile::Find(shaderName->get<std::string>(), context);
    }
    auto material = std::make_shared<Material>(shader);
    material->name = file.stem().string();
    material->renderQueue = Member(root, "renderQueue", -1, context);
    MaterialPropertyBlock values;
    // Colors, floats and vectors are read by the same function that reads a shader file's
    // defaults, so both accept the same forms.
    ReadShaderValues(root, values, context);
    material->SetValues(values);
    ForEachProperty(root, "textures", context, [&](const std::string& name, const nlohmann::json& path) {
        if (!path.is_string()) context.Fail("a texture is the resource path of a PNG");
        std::shared_ptr<Texture2D> texture = Resources::LoadShared<Texture2D>(path.get<std::string>());
        // A missing texture fails the whole material instead of leaving the property unset.
        if (!texture) context.Fail("no texture \"" + path.get<std::string>() + "\"");
        material->SetTexture(name, std::shared_ptr<const Texture>(std::move(texture)));
    });
    ForEachProperty(root, "tiling", context, [&](const std::string& name, const nlohmann::json& value) {
        Vector4 st;
        ReadValue(st, value, context);
        // The four numbers are split in two: [2, 2, 0.5, 0] scales by (2, 2) and offsets by (0.5,
        // 0).
        material->SetTextureScale(name, {st.x, st.y});
        material->SetTextureOffset(name, {st.z, st.w});
    });
    for (const std::string& keyword : Member(root, "keywords", std::vector<std::string>(), context)) {
        material->EnableKeyword(keyword);
    }
    return material;
}

std::shared_ptr<Material> MaterialFile::Load(const std::string& key, ReadContext& context) {
    std::shared_ptr<Material> material = Resources::LoadShared<Material>(key);
    if (!material) context.Fail("no material \"" + key + "\"");
    return material;
}

}  // namespace engine

void engine::FieldReader<std::shared_ptr<engine::Material>>::Read(std::shared_ptr<Material>& out,
                                                                  const nlohmann::json& value, ReadContext& context) {
    // Cleared first, so null means no material and a failed read does not leave the earlier one in
    // place.
    out.reset();
    if (value.is_null()) return;
    if (value.is_string()) {
        out = MaterialFile::Load(value.get<std::string>(), context);
        return;
    }
    // The object may hold "asset" and nothing else. The order matters: indexing a const JSON
    // object is only valid once the member is known to exist.
    if (!value.is_object() || value.size() != 1 || !value.contains("asset") || !value["asset"].is_string())
        context.Fail("expected a material key, {\"asset\": key} or null");
    out = MaterialFile::Load(value["asset"].get<std::string>(), context);
}
