#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace engine {

class Object;

// How each asset type is made from a content file. Templates (GameObject, from .json) are built in; the
// modules that own sprites, textures, sounds and the like register theirs:
//
//     engine::AssetLoaders::Register<AudioClip>("AudioClip", {".wav"},
//         [](const std::filesystem::path& file, std::string_view) { return AudioClip::FromWav(file); });
//
// The sub-object is what follows the key in "atlas[name]" (empty otherwise).
class AssetLoaders {
public:
    // The loaded asset; releasing the last copy frees it (templates are destroyed as objects).
    using Holder = std::shared_ptr<Object>;
    using Load = std::function<Holder(const std::filesystem::path& file, std::string_view subObject)>;

    struct Loader {
        std::string typeName;
        std::vector<std::string> extensions;  // with the dot; a file of another kind is not this type
        Load load;
    };

    template <class T, class F>
    static void Register(std::string typeName, std::vector<std::string> extensions, F load) {
        Add(typeid(T), {std::move(typeName), std::move(extensions),
                        [load = std::move(load)](const std::filesystem::path& file, std::string_view sub) -> Holder {
                            return Holder(load(file, sub));
                        }});
    }
    static void Add(std::type_index type, Loader loader);
    static const Loader* Find(std::type_index type);
    static bool Accepts(const Loader& loader, const std::filesystem::path& file);
};

}  // namespace engine
