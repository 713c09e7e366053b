/*
 * Keeps shader values in a flat list with one entry per property id. Names turn into ids through
 * Shader::PropertyToID, then Set replaces or appends an entry and Find scans for it. The typed
 * getters share one template that also checks which kind of value is held.
 */
#include "engine/render/MaterialPropertyBlock.h"

#include "engine/render/Shader.h"

namespace engine {
namespace {

template <class T>
T Get(const MaterialPropertyBlock& block, std::string_view name, T fallback) {
    const ShaderValue* value = block.Find(Shader::PropertyToID(name));
    // Nothing is converted: GetFloat on a name last set with SetColor returns the fallback.
    const T* typed = value ? std::get_if<T>(value) : nullptr;
    return typed ? *typed : fallback;
}

}  // namespace

void MaterialPropertyBlock::Set(int id, ShaderValue value) {
    // Overwriting in place keeps ids unique, so Find can stop at its first match. The new value
    // may be of another kind than the old one.
    for (Entry& e : values_) {
        if (e.id == id) {
            e.value = value;
            return;
        }
    }
    values_.push_back({id, value});
}

// The pointer aims into the vector, so a later Set that appends, or a Clear, can leave it
// dangling.
const ShaderValue* MaterialPropertyBlock::Find(int id) const {
    for (const Entry& e : values_) {
        if (e.id == id) return &e.value;
    }
    return nullptr;
}

void MaterialPropertyBlock::SetFloat(std::string_view name, float value) { Set(Shader::PropertyToID(name), value); }
void MaterialPropertyBlock::SetColor(std::string_view name, Color value) { Set(Shader::PropertyToID(name), value); }
void MaterialPropertyBlock::SetVector(std::string_view name, Vector4 value) { Set(Shader::PropertyToID(name), value); }
void MaterialPropertyBlock::SetMatrix(std::string_view name, const Matrix4x4& value) {
    Set(Shader::PropertyToID(name), value);
}
void MaterialPropertyBlock::SetTexture(std::string_view name, const Texture* value) {
    Set(Shader::PropertyToID(name), value);
}

float MaterialPropertyBlock::GetFloat(std::string_view name, float fallback) const { return Get(*this, name, fallback); }
Color MaterialPropertyBlock::GetColor(std::string_view name, Color fallback) const { return Get(*this, name, fallback); }
Vector4 MaterialPropertyBlock::GetVector(std::string_view name, Vector4 fallback) const {
    return Get(*this, name, fallback);
}
Matrix4x4 MaterialPropertyBlock::GetMatrix(std::string_view name, const Matrix4x4& fallback) const {
    return Get(*this, name, fallback);
}
const Texture* MaterialPropertyBlock::GetTexture(std::string_view name) const {
    // The type is spelled out because a bare nullptr would be deduced as its own type, not as a
    // texture pointer.
    return Get<const Texture*>(*this, name, nullptr);
}

bool MaterialPropertyBlock::HasProperty(std::string_view name) const {
    return Find(Shader::PropertyToID(name)) != nullptr;
}

}  // namespace engine
