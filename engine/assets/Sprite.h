#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/assets/Texture2D.h"
#include "engine/core/Object.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"

namespace engine {

// A rectangle of a texture drawn as a picture: rect in pixels, pivot in 0..1 of the rect, border in pixels
// (left, bottom, right, top) for sliced drawing.
class Sprite : public Object {
public:
    Sprite(std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot = {0.5f, 0.5f}, Vector4 border = {},
           float pixelsPerUnit = 100.0f);

    Texture2D* texture() const { return texture_.get(); }
    const std::shared_ptr<Texture2D>& sharedTexture() const { return texture_; }
    Rect rect;
    Vector2 pivot;
    Vector4 border;
    float pixelsPerUnit;

    // The whole picture of a PNG file.
    static std::unique_ptr<Sprite> FromPng(const std::filesystem::path& file);

private:
    std::shared_ptr<Texture2D> texture_;
};

// Sprites cut from one texture, by name. A JSON file beside its PNG:
//   { "texture": "Common.png", "sprites": [ { "name": "商城", "rect": [0, 0, 64, 64], "pivot": [0.5, 0.5],
//     "border": [8, 8, 8, 8], "pixelsPerUnit": 100 }, ... ] }
// Addressable keys "atlas[name]" load one sprite of it.
class SpriteAtlas : public Object {
public:
    // Null for a name the atlas lacks.
    Sprite* GetSprite(std::string_view name) const;
    int spriteCount() const { return static_cast<int>(sprites_.size()); }

    // Throws ContentError naming the file and the entry.
    static std::unique_ptr<SpriteAtlas> FromFile(const std::filesystem::path& file);

private:
    std::map<std::string, std::unique_ptr<Sprite>, std::less<>> sprites_;
};

}  // namespace engine
