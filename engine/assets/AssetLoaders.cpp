#include "engine/assets/AssetLoaders.h"

#include <algorithm>
#include <map>

#include "engine/assets/Sprite.h"
#include "engine/assets/TemplateReader.h"
#include "engine/assets/Texture2D.h"
#include "engine/core/GameObject.h"

namespace engine {

namespace {

AssetLoaders::Holder LoadTemplate(const std::filesystem::path& file, std::string_view) {
    GameObject* root = TemplateReader::ReadTemplate(file);
    // The runtime owns game objects: the last holder destroys the template, unless a reset freed it first.
    return AssetLoaders::Holder(root, [ref = Ref<GameObject>(root)](Object*) {
        if (ref) Object::Destroy(ref.get());
    });
}

// An atlas in use is read once, however many of its sprites are loaded: a screen asks for each by its own
// key, and every read would decode the whole texture again and keep its own copy.
std::shared_ptr<SpriteAtlas> SharedAtlas(const std::filesystem::path& file) {
    struct Entry {
        std::weak_ptr<SpriteAtlas> atlas;
        std::filesystem::file_time_type written;
    };
    static std::map<std::filesystem::path, Entry> atlases;
    std::error_code ignored;
    const auto written = std::filesystem::last_write_time(file, ignored);
    Entry& entry = atlases[file];
    std::shared_ptr<SpriteAtlas> atlas = entry.atlas.lock();
    if (atlas && entry.written == written) return atlas;
    std::erase_if(atlases, [](const auto& e) { return e.second.atlas.expired(); });
    atlas = SpriteAtlas::FromFile(file);
    atlases[file] = {atlas, written};
    return atlas;
}

// A PNG is one sprite; an atlas file gives the sprite its sub-object names.
AssetLoaders::Holder LoadSprite(const std::filesystem::path& file, std::string_view sub) {
    if (file.extension() == ".png") return AssetLoaders::Holder(Sprite::FromPng(file));
    std::shared_ptr<SpriteAtlas> atlas = SharedAtlas(file);
    Sprite* sprite = atlas->GetSprite(sub);
    if (!sprite) return nullptr;
    // Shares the atlas's life, which keeps the texture.
    return AssetLoaders::Holder(atlas, sprite);
}

std::map<std::type_index, AssetLoaders::Loader>& Table() {
    static std::map<std::type_index, AssetLoaders::Loader> table{
        {typeid(GameObject), {"GameObject", {".json"}, LoadTemplate}},
        {typeid(Texture2D), {"Texture2D", {".png"},
                             [](const std::filesystem::path& file, std::string_view) {
                                 return AssetLoaders::Holder(Texture2D::FromPng(file));
                             }}},
        {typeid(Sprite), {"Sprite", {".png", ".json"}, LoadSprite}},
        {typeid(SpriteAtlas), {"SpriteAtlas", {".json"},
                               [](const std::filesystem::path& file, std::string_view) {
                                   return AssetLoaders::Holder(SharedAtlas(file));
                               }}},
    };
    return table;
}

}  // namespace

void AssetLoaders::Add(std::type_index type, Loader loader) { Table().insert_or_assign(type, std::move(loader)); }

const AssetLoaders::Loader* AssetLoaders::Find(std::type_index type) {
    auto it = Table().find(type);
    return it == Table().end() ? nullptr : &it->second;
}

bool AssetLoaders::Accepts(const Loader& loader, const std::filesystem::path& file) {
    const std::string extension = file.extension().string();
    return std::find(loader.extensions.begin(), loader.extensions.end(), extension) != loader.extensions.end();
}

}  // namespace engine
