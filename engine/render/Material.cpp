/*
 * Stores a material's shader, values and keywords, passing value reads and writes to its property
 * block. Texture tiling and offset share one vector, so each setter reads that vector, replaces
 * its own half and writes the whole back. Keywords live in a sorted vector, which the keyword
 * methods search by bisection.
 */
#include "engine/render/Material.h"

#include <algorithm>

namespace engine {
namespace {

std::string STName(std::string_view name) { return std::string(name) + "_ST"; }

}  // namespace

Material::Material(const Shader* shader) : shader_(shader) {
    if (shader) name = shader->name();
}

Material::Material(std::string_view shaderName) : Material(Shader::Find(shaderName)) {}

// Swapping the shader leaves the name, values and keywords as they were.
void Material::SetShader(const Shader* shader) { shader_ = shader; }

int Material::effectiveRenderQueue() const {
    if (renderQueue >= 0) return renderQueue;
    return shader_ ? shader_->renderQueue() : 2000;
}

// With nothing stored, the scale is (1, 1) and the offset (0, 0), so setting an offset of (0.5, 0)
// first stores (1, 1, 0.5, 0).
Vector4 Material::TextureST(std::string_view name) const { return GetVector(STName(name), {1, 1, 0, 0}); }

Vector2 Material::GetTextureOffset(std::string_view name) const {
    const Vector4 st = TextureST(name);
    return {st.z, st.w};
}

Vector2 Material::GetTextureScale(std::string_view name) const {
    const Vector4 st = TextureST(name);
    return {st.x, st.y};
}

void Material::SetTextureOffset(std::string_view name, Vector2 offset) {
    const Vector4 st = TextureST(name);
    SetVector(STName(name), {st.x, st.y, offset.x, offset.y});
}

void Material::SetTextureScale(std::string_view name, Vector2 scale) {
    const Vector4 st = TextureST(name);
    SetVector(STName(name), {scale.x, scale.y, st.z, st.w});
}

void Material::EnableKeyword(std::string_view keyword) {
    auto it = std::lower_bound(keywords_.begin(), keywords_.end(), keyword);
    // Inserting at the lower bound keeps the order the searches rely on, and a keyword already
    // there is not added twice.
    if (it == keywords_.end() || *it != keyword) keywords_.insert(it, std::string(keyword));
}

void Material::DisableKeyword(std::string_view keyword) {
    auto it = std::lower_bound(keywords_.begin(), keywords_.end(), keyword);
    if (it != keywords_.end() && *it == keyword) keywords_.erase(it);
}

bool Material::IsKeywordEnabled(std::string_view keyword) const {
    return std::binary_search(keywords_.begin(), keywords_.end(), keyword);
}

}  // namespace engine
