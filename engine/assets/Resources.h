#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetLoaders.h"
#include "engine/assets/ObjectReader.h"
#include "engine/assets/ReadContext.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine {

// Assets by resource path. A data asset of path "Datacrate_2/SO_CarConfig" is the JSON object in
// <content root>/Resources/Datacrate_2/SO_CarConfig.json whose members are the fields registered for T.
// The content root is the setting "content-dir", by default the content folder of the source tree the
// engine was built from. Files the build makes (the generated sounds) live in a second root searched after it,
// the setting "generated-content-dir", by default the content folder of the build.
//
// Types with a loader in AssetLoaders (templates as GameObject, and what other modules register: sprites,
// textures, sounds) come from <content root>/Resources/<path> with one of the loader's extensions, such as
// "View/ViewLoading/ViewLoading.json".
//
// An asset is read once and kept until UnloadAll or a runtime reset, or, when nothing holds a Ref to it any
// more, UnloadUnusedAssets; later loads of the path hand back the same object.
// A missing file gives an empty Ref and an error in the log, and is tried again on the next load. A file that
// is not valid JSON or whose members do not fit T throws ContentError naming the file and the field.
class Resources {
public:
    template <class T>
    static Ref<T> Load(std::string_view path) {
        static_assert(std::is_base_of_v<Object, T>, "resources are engine objects");
        if constexpr (!std::is_default_constructible_v<T>) {
            return Ref<T>(dynamic_cast<T*>(LoadAsset(path, typeid(T))));
        } else {
            if (AssetLoaders::Find(typeid(T))) return Ref<T>(dynamic_cast<T*>(LoadAsset(path, typeid(T))));
            return Ref<T>(static_cast<T*>(LoadData(
                path, typeid(T), [] { return std::unique_ptr<Object>(new T()); },
                [](Object& object, const nlohmann::json& json, ReadContext& context) {
                    ObjectReader::ReadObject(typeid(T), static_cast<T*>(&object), json, context);
                })));
        }
    }

    // For holders that keep an asset by shared ownership (a renderer's materials): the same cached asset, kept
    // alive by the pointer even after UnloadUnusedAssets drops it from the cache. Null when it cannot be loaded.
    template <class T>
    static std::shared_ptr<T> LoadShared(std::string_view path) {
        AssetLoaders::Holder holder = LoadHolder(path, typeid(T));
        T* asset = dynamic_cast<T*>(holder.get());
        return asset ? std::shared_ptr<T>(std::move(holder), asset) : nullptr;
    }

    static std::filesystem::path ContentRoot();
    // The content root, then the generated one.
    static std::vector<std::filesystem::path> ContentRoots();
    // `relative` ("Scenes/Demo.json") in the first root that has it; in the content root when none has.
    static std::filesystem::path ContentFile(const std::filesystem::path& relative);
    // The file a resource path names.
    static std::filesystem::path FileOf(std::string_view path);
    // Destroys every loaded asset; Refs to them read empty afterwards.
    static void UnloadAll();
    // Frees the loaded assets that no Ref points to any more.
    static void UnloadUnusedAssets();

private:
    using Create = std::function<std::unique_ptr<Object>()>;
    using Read = std::function<void(Object&, const nlohmann::json&, ReadContext&)>;
    static Object* LoadAsset(std::string_view path, std::type_index type);
    static AssetLoaders::Holder LoadHolder(std::string_view path, std::type_index type);
    static Object* LoadData(std::string_view path, std::type_index type, const Create& create, const Read& read);
};

}  // namespace engine
