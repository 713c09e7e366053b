/*
 * Makes sprites in two ways: FromPng wraps one whole picture, and the atlas loader cuts named
 * rectangles out of a single PNG listed in a JSON file. The atlas texture is loaded before the
 * entries are read, because an entry's rect both defaults to the texture's size and is checked
 * against it. The sprites of an atlas share ownership of that texture, so it lives as long as one
 * of them does.
 */
#include "engine/assets/Sprite.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/assets/FieldReader.h"
#include "engine/platform/JsonText.h"

namespace engine {

Sprite::Sprite(std::shared_ptr<Texture2D> texture, Rect rect_, Vector2 pivot_, Vector4 border_, float pixelsPerUnit_)
    : rect(rect_), pivot(pivot_), border(border_), pixelsPerUnit(pixelsPerUnit_), texture_(std::move(texture)) {}

std::unique_ptr<Sprite> Sprite::FromPng(const std::filesystem::path& file) {
    std::shared_ptr<Texture2D> texture = Texture2D::FromPng(file);
    // The size must be read here, since the next line moves the texture pointer away.
    const Rect whole(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height()));
    auto sprite = std::make_unique<Sprite>(std::move(texture), whole);
    sprite->name = file.stem().string();
    return sprite;
}

Sprite* SpriteAtlas::GetSprite(std::string_view name) const {
    auto it = sprites_.find(name);
    return it == sprites_.end() ? nullptr : it->second.get();
}

std::unique_ptr<SpriteAtlas> SpriteAtlas::FromFile(const std::filesystem::path& file) {
    ReadContext context(file.string());
    std::ifstream in(file);
    if (!in) context.Fail("cannot open the file");
    std::string error = "not an object";
    // A failed parse becomes a JSON null, so the single is_object test below catches both broken
    // JSON and valid JSON of another kind.
    const nlohmann::json root = JsonText::TryParse(JsonText::ReadAll(in), error).value_or(nullptr);
    if (!root.is_object()) context.Fail("not a JSON object: " + error);

    std::string textureFile;
    {
        // The braces end this member before the PNG is loaded and "sprites" is opened.
        ReadContext::Member member(context, "texture");
        ReadValue(textureFile, root.contains("texture") ? root["texture"] : nlohmann::json(), context);
    }
    std::shared_ptr<Texture2D> texture = Texture2D::FromPng(file.parent_path() / textureFile);
    auto atlas = std::make_unique<SpriteAtlas>();
    atlas->name = file.stem().string();

    ReadContext::Member member(context, "sprites");
    // A missing member turns into null and then fails the array test. Both branches give a
    // temporary, which the reference keeps alive.
    const nlohmann::json& sprites = root.contains("sprites") ? root["sprites"] : nlohmann::json();
    if (!sprites.is_array()) context.Fail("expected an array of sprites");
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        ReadContext::Index index(context, i);
        const nlohmann::json& item = sprites[i];
        if (!item.is_object()) context.Fail("expected an object");
        std::string spriteName;
        Rect rect(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height()));
        Vector2 pivot(0.5f, 0.5f);
        Vector4 border;
        float pixelsPerUnit = 100.0f;
        for (auto it = item.begin(); it != item.end(); ++it) {
            ReadContext::Member field(context, it.key());
            if (it.key() == "name") ReadValue(spriteName, *it, context);
            else if (it.key() == "rect") ReadValue(rect, *it, context);
            else if (it.key() == "pivot") ReadValue(pivot, *it, context);
            else if (it.key() == "border") ReadValue(border, *it, context);
            else if (it.key() == "pixelsPerUnit") ReadValue(pixelsPerUnit, *it, context);
            else context.Fail("unknown member");
        }
        // Touching the edge is allowed: on a texture 256 wide, x 192 with width 64 ends at 256 and
        // passes, while x 200 ends at 264 and fails.
        if (rect.x < 0 || rect.y < 0 || rect.x + rect.width > texture->width() || rect.y + rect.height > texture->height())
            context.Fail("the rect reaches outside the texture");
        auto sprite = std::make_unique<Sprite>(texture, rect, pivot, border, pixelsPerUnit);
        sprite->name = spriteName;
        // emplace keeps the first sprite of a name and reports the second. Entries without a name
        // share the empty one, so two of them collide here as well.
        if (!atlas->sprites_.emplace(spriteName, std::move(sprite)).second)
            context.Fail("the name \"" + spriteName + "\" is used twice");
    }
    return atlas;
}

}  // namespace engine
