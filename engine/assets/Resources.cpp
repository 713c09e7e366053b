/*
 * Finds asset files under the content roots, loads them and caches the results. There are two
 * caches: data assets read field by field from JSON, by path alone, and assets made by a
 * registered loader, by path and type. An asset enters its cache only after it has loaded
 * completely, so a failed load leaves nothing behind and the next one tries again. Unloading
 * compares the reference count of each asset with the references it accounts for itself.
 */
#include "engine/assets/Resources.h"

#include <fstream>
#include <map>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/JsonText.h"
#include "engine/platform/Settings.h"

#ifndef SR_CONTENT_DIR
// Used when the build defines no path; being relative, it depends on the working directory.
#define SR_CONTENT_DIR "content"
#endif
#ifndef SR_GENERATED_CONTENT_DIR
#define SR_GENERATED_CONTENT_DIR "generated-content"
#endif

namespace engine {
namespace {

struct Loaded {
    std::type_index type;
    std::unique_ptr<Object> asset;
};

// std::less<> lets find take a string_view without building a std::string.
std::map<std::string, Loaded, std::less<>>& Cache() {
    static std::map<std::string, Loaded, std::less<>> cache;
    return cache;
}

// Assets made by AssetLoaders, by path and type, with the Refs to them that they came with (a template's
// references to its own root, the holder's): more than those means someone uses the asset.
struct LoadedAsset {
    AssetLoaders::Holder asset;
    std::uint32_t ownRefs = 1;
};

std::map<std::pair<std::string, std::type_index>, LoadedAsset>& LoaderCache() {
    static std::map<std::pair<std::string, std::type_index>, LoadedAsset> cache;
    return cache;
}

// A runtime reset frees the templates (game objects) and starts every test from nothing, so it drops the data
// assets too: a table kept across it would hold references to freed clips and templates.
const bool resetRegistered = [] {
    Runtime::OnReset([] {
        Cache().clear();
        LoaderCache().clear();
    });
    return true;
}();

// With ownRefs of 3, an asset goes at 3 references and stays at 4. An entry without an asset
// counts as unreferenced.
bool Unreferenced(const Object* asset, std::uint32_t ownRefs) {
    return asset == nullptr || asset->handle()->refs <= ownRefs;
}

}  // namespace

std::filesystem::path Resources::ContentRoot() { return Settings::Get("content-dir", SR_CONTENT_DIR); }

std::vector<std::filesystem::path> Resources::ContentRoots() {
    return {ContentRoot(), Settings::Get("generated-content-dir", SR_GENERATED_CONTENT_DIR)};
}

std::filesystem::path Resources::ContentFile(const std::filesystem::path& relative) {
    const std::vector<std::filesystem::path> roots = ContentRoots();
    for (const std::filesystem::path& root : roots) {
        if (std::filesystem::exists(root / relative)) return root / relative;
    }
    // No root has the file, so the path in the content root is returned and the caller finds it
    // missing.
    return roots.front() / relative;
}

std::filesystem::path Resources::FileOf(std::string_view path) {
    return ContentFile(std::filesystem::path("Resources") / (std::string(path) + ".json"));
}

void Resources::UnloadAll() {
    Cache().clear();
    LoaderCache().clear();
}

void Resources::UnloadUnusedAssets() {
    // Data assets go first, so a loader asset that only they referred to can be freed in the same
    // call.
    std::erase_if(Cache(), [](const auto& entry) { return Unreferenced(entry.second.asset.get(), 1); });
    std::erase_if(LoaderCache(), [](const auto& entry) {
        return Unreferenced(entry.second.asset.get(), entry.second.ownRefs);
    });
}

Object* Resources::LoadAsset(std::string_view path, std::type_index type) { return LoadHolder(path, type).get(); }

AssetLoaders::Holder Resources::LoadHolder(std::string_view path, std::type_index type) {
    auto& cache = LoaderCache();
    // The type is part of the key, so one path can be loaded as several types side by side, unlike
    // in LoadData.
    const auto id = std::make_pair(std::string(path), type);
    if (auto it = cache.find(id); it != cache.end()) return it->second.asset;
    const AssetLoaders::Loader* found = AssetLoaders::Find(type);
    if (!found) {
        Log::ErrorF("Resources: no loader for assets of type {0}", type.name());
        return nullptr;
    }
    const AssetLoaders::Loader& loader = *found;
    // Extensions are tried in the loader's order and the first existing file decides: if the
    // loader returns nothing for it, the search stops and the load is reported as failed.
    for (const std::string& extension : loader.extensions) {
        const std::filesystem::path file =
            ContentFile(std::filesystem::path("Resources") / (std::string(path) + extension));
        if (!std::filesystem::exists(file)) continue;
        AssetLoaders::Holder asset;
        try {
            asset = loader.load(file, {});
        } catch (const ContentError& e) {
            Log::Error(e.what());
            throw;
        }
        if (!asset) break;
        // A name set by the loader is kept; otherwise "View/ViewLoading/ViewLoading" gives
        // "ViewLoading".
        if (asset->name.empty()) asset->name = std::filesystem::path(path).filename().string();
        // Counted before the asset is handed out, so that only references made by its own loading
        // are included.
        const std::uint32_t ownRefs = asset->handle()->refs;
        return cache.emplace(id, LoadedAsset{std::move(asset), ownRefs}).first->second.asset;
    }
    Log::ErrorF("Resources: no {0} \"{1}\"", loader.typeName, path);
    return nullptr;
}

Object* Resources::LoadData(std::string_view path, std::type_index type, const Create& create, const Read& read) {
    auto& cache = Cache();
    if (auto it = cache.find(path); it != cache.end()) {
        // Load casts the result to T with static_cast, so the type must match exactly; even a
        // request for a base class of the cached type is refused.
        if (it->second.type == type) return it->second.asset.get();
        Log::ErrorF("Resources: \"{0}\" is loaded as another type than the one asked for", path);
        return nullptr;
    }
    const std::filesystem::path file = FileOf(path);
    std::ifstream in(file);
    if (!in) {
        Log::ErrorF("Resources: no resource \"{0}\" ({1})", path, file.string());
        return nullptr;
    }
    nlohmann::json json;
    try {
        json = JsonText::Parse(in);
    } catch (const JsonTextError& e) {
        // Parse errors become ContentError, so callers have one exception type to handle for bad
        // content. The path within the JSON is empty, since nothing was read yet.
        ContentError error(file.string(), "", std::string("not valid JSON: ") + e.what());
        Log::Error(error.what());
        throw error;
    }
    std::unique_ptr<Object> asset = create();
    asset->name = std::filesystem::path(path).filename().string();
    ReadContext context(file.string());
    try {
        read(*asset, json, context);
        // References within the file are resolved before the asset is cached, and a failure here
        // discards it like one in read.
        context.RunDeferred();
    } catch (const ContentError& e) {
        Log::Error(e.what());
        throw;
    }
    // Taken before the move into the cache, which then owns the asset; the pointer is valid until
    // the entry is unloaded.
    Object* result = asset.get();
    cache.emplace(std::string(path), Loaded{type, std::move(asset)});
    return result;
}

}  // namespace engine
