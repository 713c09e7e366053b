#include "engine/assets/AssetLoaders.h"

#include <algorithm>
#include <map>

#include "engine/assets/TemplateReader.h"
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

std::map<std::type_index, AssetLoaders::Loader>& Table() {
    static std::map<std::type_index, AssetLoaders::Loader> table{
        {typeid(GameObject), {"GameObject", {".json"}, LoadTemplate}},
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
