#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/assets/AssetReference.h"
#include "engine/assets/AsyncOperationHandle.h"

namespace engine {

class AssetCatalog;
class GameObject;
class Transform;

// The keys one catalogue serves.
struct ResourceLocator {
    std::string LocatorId;          // the catalogue file
    std::vector<std::string> Keys;  // every key and GUID
    // True when the key names an entry whose file an asset of `type` can be loaded from.
    bool Locate(std::string_view key, std::type_index type) const;
};

// Addressable assets: loads by key (or GUID, or "key[sub-object]") through the catalogue, shared and
// reference counted per key and type; sizes and downloads of remote entries into the download cache (served
// from the local content store, at "download-bytes-per-frame" bytes a frame). Main thread only. Every
// operation ends on a later frame than the call that began it; WaitForCompletion ends it at once.
//
// The catalogue is the "catalog" setting's file, else catalog.json in the content folder.
class Addressables {
public:
    static AsyncOperationHandle<> InitializeAsync();
    // Loads the catalogue now when it is not loaded yet (every other call does this itself). A missing or
    // malformed catalogue throws ContentError once (InitializeAsync fails with it) and leaves an empty one.
    static void Initialize();
    // Replaces the catalogue (tests and tools); loaded assets stay until released.
    static void UseCatalog(const std::filesystem::path& file);
    static const AssetCatalog& Catalog();

    // Each call holds one reference on the asset until Release; the second call for a key gets the same
    // operation, in flight or done.
    template <class T>
    static AsyncOperationHandle<T> LoadAssetAsync(std::string_view key) {
        return AsyncOperationHandle<T>(Load(key, typeid(T)));
    }
    template <class T>
    static AsyncOperationHandle<T> LoadAssetAsync(const AssetReference& reference) {
        return LoadAssetAsync<T>(reference.RuntimeKey());
    }
    // Drops one reference; the asset is freed with the last. Releasing more often than loading is an error.
    template <class T>
    static void Release(const AsyncOperationHandle<T>& handle) {
        ReleaseOperation(handle.operation());
    }
    // References held on the key's asset of that type (0 when not loaded).
    template <class T>
    static int ReferenceCount(std::string_view key) {
        return References(key, typeid(T));
    }

    // Loads the template and puts a copy of it under `parent` (the active scene without one). The copy is
    // the result; ReleaseInstance destroys it and releases the template.
    static AsyncOperationHandle<GameObject> InstantiateAsync(std::string_view key, Transform* parent = nullptr);
    static bool ReleaseInstance(GameObject* instance);

    // Bytes of the keys' remote entries (and their dependencies, each once) not in the download cache.
    static AsyncOperationHandle<long long> GetDownloadSizeAsync(const std::vector<std::string>& keys);
    static AsyncOperationHandle<long long> GetDownloadSizeAsync(std::string_view key) {
        return GetDownloadSizeAsync(std::vector<std::string>{std::string(key)});
    }
    // Fetches them into the cache; progress through PercentComplete and GetDownloadStatus.
    static AsyncOperationHandle<> DownloadDependenciesAsync(const std::vector<std::string>& keys);
    static AsyncOperationHandle<> DownloadDependenciesAsync(std::string_view key) {
        return DownloadDependenciesAsync(std::vector<std::string>{std::string(key)});
    }

    // Names the catalogues whose file changed since it was read (none, usually).
    static AsyncOperationHandle<std::vector<std::string>> CheckForCatalogUpdates();
    // Reads them again; the result is their locators.
    static AsyncOperationHandle<std::vector<ResourceLocator>> UpdateCatalogs(const std::vector<std::string>& catalogs);
    static std::vector<ResourceLocator> ResourceLocators();

    // Forgets the catalogue and every loaded asset (also done by Runtime::Reset).
    static void Reset();

private:
    static std::shared_ptr<detail::AsyncOperation> Load(std::string_view key, std::type_index type);
    static void ReleaseOperation(const std::shared_ptr<detail::AsyncOperation>& operation);
    static int References(std::string_view key, std::type_index type);
};

}  // namespace engine
