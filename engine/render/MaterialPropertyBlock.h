#pragma once

#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/Texture.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector4.h"

namespace engine {

using ShaderValue = std::variant<float, Color, Vector4, Matrix4x4, const Texture*>;

// Named shader values (by property id). A material keeps its own; a renderer may carry one more that
// overrides the material's values for that renderer only, without a material copy.
class MaterialPropertyBlock {
public:
    void SetFloat(std::string_view name, float value);
    void SetFloat(int id, float value) { Set(id, value); }
    void SetInt(std::string_view name, int value) { SetFloat(name, static_cast<float>(value)); }
    void SetColor(std::string_view name, Color value);
    void SetColor(int id, Color value) { Set(id, value); }
    void SetVector(std::string_view name, Vector4 value);
    void SetVector(int id, Vector4 value) { Set(id, value); }
    void SetMatrix(std::string_view name, const Matrix4x4& value);
    void SetMatrix(int id, const Matrix4x4& value) { Set(id, value); }
    // The texture is not owned; null unsets it.
    void SetTexture(std::string_view name, const Texture* value);
    void SetTexture(int id, const Texture* value) { Set(id, value); }

    // The value of the asked kind, else `fallback` (also when the property holds another kind).
    float GetFloat(std::string_view name, float fallback = 0.0f) const;
    Color GetColor(std::string_view name, Color fallback = Color()) const;
    Vector4 GetVector(std::string_view name, Vector4 fallback = Vector4()) const;
    Matrix4x4 GetMatrix(std::string_view name, const Matrix4x4& fallback = Matrix4x4::identity()) const;
    const Texture* GetTexture(std::string_view name) const;

    bool HasProperty(std::string_view name) const;
    bool HasProperty(int id) const { return Find(id) != nullptr; }
    const ShaderValue* Find(int id) const;
    bool isEmpty() const { return values_.empty(); }
    void Clear() { values_.clear(); }

    struct Entry {
        int id;
        ShaderValue value;
    };
    const std::vector<Entry>& values() const { return values_; }

    void Set(int id, ShaderValue value);

private:
    std::vector<Entry> values_;  // few per material: a flat list beats a map
};

}  // namespace engine
