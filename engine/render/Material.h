#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Vector2.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Shader.h"

namespace engine {

// A shader with its property values and enabled keywords. Renderers share a material unless one asks for its
// own instance (Renderer::material()), which starts as a copy.
class Material : public Object {
public:
    explicit Material(const Shader* shader);
    // By shader name; an unknown name logs an error and gives a material that draws nothing.
    explicit Material(std::string_view shaderName);
    Material(const Material& other) = default;
    Material& operator=(const Material& other) = default;

    const Shader* shader() const { return shader_; }
    void SetShader(const Shader* shader);
    // The shader's queue unless set: below 2500 draws with the opaques, from 2500 with the transparents.
    int renderQueue = -1;
    int effectiveRenderQueue() const;

    // "_Color" (the main colour) and "_MainTex" (the main texture).
    Color color() const { return GetColor("_Color", Color::white()); }
    void SetColor(Color value) { SetColor("_Color", value); }
    const Texture* mainTexture() const { return GetTexture("_MainTex"); }
    void SetMainTexture(const Texture* value) { SetTexture("_MainTex", value); }

    void SetFloat(std::string_view name, float value) { properties_.SetFloat(name, value); }
    void SetInt(std::string_view name, int value) { properties_.SetInt(name, value); }
    void SetColor(std::string_view name, Color value) { properties_.SetColor(name, value); }
    // By Shader::PropertyToID, for a value set every frame.
    void SetColor(int nameID, Color value) { properties_.Set(nameID, value); }
    void SetVector(std::string_view name, Vector4 value) { properties_.SetVector(name, value); }
    void SetMatrix(std::string_view name, const Matrix4x4& value) { properties_.SetMatrix(name, value); }
    void SetTexture(std::string_view name, const Texture* value) { properties_.SetTexture(name, value); }
    // Also keeps the texture alive for as long as this material or a copy of it lives (a loaded file's).
    void SetTexture(std::string_view name, std::shared_ptr<const Texture> value) {
        properties_.SetTexture(name, value.get());
        if (value) keptTextures_.push_back(std::move(value));
    }
    // Every value of the block, as if each were set by name.
    void SetValues(const MaterialPropertyBlock& block) {
        for (const auto& entry : block.values()) properties_.Set(entry.id, entry.value);
    }
    float GetFloat(std::string_view name, float fallback = 0.0f) const { return properties_.GetFloat(name, fallback); }
    int GetInt(std::string_view name) const { return static_cast<int>(GetFloat(name)); }
    Color GetColor(std::string_view name, Color fallback = Color()) const {
        return properties_.GetColor(name, fallback);
    }
    Vector4 GetVector(std::string_view name, Vector4 fallback = Vector4()) const {
        return properties_.GetVector(name, fallback);
    }
    Matrix4x4 GetMatrix(std::string_view name) const { return properties_.GetMatrix(name); }
    const Texture* GetTexture(std::string_view name) const { return properties_.GetTexture(name); }
    bool HasProperty(std::string_view name) const { return properties_.HasProperty(name); }

    // Tiling and offset of a texture, kept as "<name>_ST" = (scale x, scale y, offset x, offset y).
    Vector2 GetTextureOffset(std::string_view name) const;
    Vector2 GetTextureScale(std::string_view name) const;
    void SetTextureOffset(std::string_view name, Vector2 offset);
    void SetTextureScale(std::string_view name, Vector2 scale);

    void EnableKeyword(std::string_view keyword);
    void DisableKeyword(std::string_view keyword);
    bool IsKeywordEnabled(std::string_view keyword) const;
    // Sorted, so equal sets compare equal.
    const std::vector<std::string>& keywords() const { return keywords_; }

    const MaterialPropertyBlock& properties() const { return properties_; }

private:
    Vector4 TextureST(std::string_view name) const;

    const Shader* shader_ = nullptr;
    MaterialPropertyBlock properties_;
    std::vector<std::string> keywords_;
    std::vector<std::shared_ptr<const Texture>> keptTextures_;
};

}  // namespace engine
