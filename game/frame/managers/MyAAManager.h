#pragma once

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/assets/Addressables.h"
#include "engine/assets/AssetReference.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Task.h"
#include "game/frame/managers/AbsManager.h"

// The game's front to the addressable loader: cached loads by key or reference, vehicle models by id,
// release, and background downloads in named batches. Main thread only.
class MyAAManager : public AbsManagerSingleton<MyAAManager> {
public:
    template <class T>
    using Result = engine::detail::ResultOf<T>;
    template <class T>
    using Callback = std::function<void(Result<T>)>;
    using CarCallback = std::function<void(engine::GameObject*)>;
    using CarHandle = engine::AsyncOperationHandle<engine::GameObject>;

    // The cache entry of one load by key or reference. Every asset type shares one map, hence the base.
    struct AODataBase {
        virtual ~AODataBase() = default;
        virtual void ReleaseLoad() = 0;
    };
    template <class T>
    struct AOData : AODataBase {
        engine::AsyncOperationHandle<T> AsyncOperationHandle;
        std::vector<Callback<T>> onFinish;  // a stack: the last pushed is answered first
        Result<T> data{};

        void ReleaseLoad() override { engine::Addressables::Release(AsyncOperationHandle); }
    };

    struct CarLoadingStruct {
        int carID = 0;
        CarHandle asyncOperationHandle;
        std::vector<CarCallback> finishCallBack;  // called in the order added
    };

    struct MyAADownLoadInfo {
        std::function<void()> OnTotalFinish;
        std::function<void(long long)> OnGetSizeFinish;
        engine::AsyncOperationHandle<> handle;
        bool isTotalFinish = false;
        long long size = 0;
        // The last download of the batch failed: a new request under its name tries again, and the level
        // loader need not wait for it.
        bool isFailed = false;
    };

    std::map<int, CarHandle> CarCacheDic;
    std::map<std::string, CarLoadingStruct> LoadingCarDic;
    std::map<std::string, MyAADownLoadInfo> AADownLoadRequestDic;
    bool isUpdateCatalog = false;
    std::unordered_map<engine::AssetReference, std::shared_ptr<AODataBase>> arDic;
    std::map<std::string, std::shared_ptr<AODataBase>> aaDic;

    void Init() override;

    // Loads by key: a loaded key answers at once, a key in flight (or failed) stacks the callback, a new key
    // starts the load. The wait ends with the asset (null when the load failed).
    template <class T>
    engine::Task<Result<T>> RequestAA(const std::string& key, Callback<T> onFinish = {}) {
        return WaitFor(RequestAAReturnHandler<T>(key, std::move(onFinish)));
    }
    template <class T>
    engine::AsyncOperationHandle<T> RequestAAReturnHandler(const std::string& key, Callback<T> onFinish = {}) {
        return Request<T>(aaDic, key, key, std::move(onFinish));
    }
    template <class T>
    engine::Task<Result<T>> RequestAA(const engine::AssetReference& reference, Callback<T> onFinish = {}) {
        return WaitFor(RequestAAReturnHandler<T>(reference, std::move(onFinish)));
    }
    template <class T>
    engine::AsyncOperationHandle<T> RequestAAReturnHandler(const engine::AssetReference& reference,
                                                           Callback<T> onFinish = {}) {
        return Request<T>(arDic, reference, reference.RuntimeKey(), std::move(onFinish));
    }
    // One request per key with the callback of the same index; nothing without keys or when a callback list
    // of another length is given.
    template <class T>
    void RequestAA(const std::vector<std::string>* keyList, const std::vector<Callback<T>>* onFinishList) {
        if (!keyList || (onFinishList && onFinishList->size() != keyList->size())) return;
        for (std::size_t i = 0; i < keyList->size(); ++i)
            RequestAA<T>((*keyList)[i], onFinishList ? (*onFinishList)[i] : Callback<T>());
    }
    // One request per reference; once every index holds a result the callback gets them in key order.
    template <class T>
    void RequestAA(const std::vector<engine::AssetReference>* keyList, std::function<void(std::vector<Result<T>>)> onFinish) {
        if (!keyList) return;
        struct Gathered {
            std::vector<Result<T>> results;
            std::vector<bool> arrived;
        };
        auto gathered = std::make_shared<Gathered>();
        gathered->results.resize(keyList->size());
        gathered->arrived.resize(keyList->size());
        for (std::size_t i = 0; i < keyList->size(); ++i) {
            RequestAA<T>((*keyList)[i], Callback<T>([gathered, i, onFinish](Result<T> result) {
                gathered->results[i] = result;
                gathered->arrived[i] = true;
                const bool all = std::find(gathered->arrived.begin(), gathered->arrived.end(), false) == gathered->arrived.end();
                if (all && onFinish) onFinish(gathered->results);
            }));
        }
    }

    template <class T>
    void Release(const std::string& key) {
        auto it = aaDic.find(key);
        if (it == aaDic.end()) return;
        auto entry = std::dynamic_pointer_cast<AOData<T>>(it->second);
        if (!entry) {
            engine::Log::ErrorF("MyAAManager: \"{0}\" was loaded as another type", key);
            return;
        }
        entry->ReleaseLoad();
        aaDic.erase(it);
    }
    // Only what was loaded here by that reference.
    void Release(const engine::AssetReference& reference);
    template <class T>
    void Release(const std::vector<std::string>* keyList) {
        if (!keyList) return;
        for (const std::string& key : *keyList) Release<T>(key);
    }
    void Release(const std::vector<engine::AssetReference>* keyList);

    template <class T>
    bool AddressableResourceExists(const std::string& key) const {
        for (const engine::ResourceLocator& locator : engine::Addressables::ResourceLocators())
            if (locator.Locate(key, typeid(T))) return true;
        return false;
    }

    // Vehicle models by id. A request for a path in flight joins it; a cached id answers at once, whichever
    // detail level was loaded. Throws std::runtime_error for an id missing from the vehicle table.
    void RequestAACarAsync(int id, CarCallback onFinish, bool isHighModle);
    CarHandle RequestAACarAsync(int id, bool isLowModel);
    bool IsCarLoading(int id);

    // Downloads a reference's (or the keys') dependencies under a batch name; the wait ends with the bytes
    // downloaded, 0 when there was nothing to download or the batch was already asked for, -1 when the
    // download failed (a failed batch is tried again by the next request under its name).
    engine::Task<long long> RequestDownLoad(const std::string& batchName, const engine::AssetReference& assetReference,
                                            std::function<void(long long)> onSizeFinish,
                                            std::function<void()> totalFinish);
    engine::Task<long long> RequestDownLoad(const std::string& batchName, const std::vector<std::string>& downloadKeys,
                                            std::function<void(long long)> onSizeFinish,
                                            std::function<void()> totalFinish);
    bool IsBeginDownload(const std::string& key) const;
    bool IsDownloadFinish(const std::string& key) const;

    // Looks for catalogue updates in the background.
    void UpdateCatalog(std::function<void()> onFinish);
    const std::vector<std::string>& updateKeys() const { return _updateKeys; }

    const std::map<int, std::string>& carIDAndPathDic();
    const std::map<int, std::string>& highModuleCarIDAndPathDic();

private:
    template <class T, class Map, class Key>
    engine::AsyncOperationHandle<T> Request(Map& map, const Key& key, const std::string& loadKey, Callback<T> onFinish) {
        if (auto it = map.find(key); it != map.end()) {
            auto entry = std::dynamic_pointer_cast<AOData<T>>(it->second);
            if (!entry) throw std::logic_error("MyAAManager: \"" + loadKey + "\" was loaded as another type");
            const auto& handle = entry->AsyncOperationHandle;
            // data is set by the entry's completion handler, which for a load that another caller finished
            // first still waits for the next frame: until then the callback waits on the stack too.
            if (handle.IsDone() && handle.Status() == engine::AsyncOperationStatus::Succeeded && entry->data) {
                if (onFinish) onFinish(entry->data);
            } else {
                entry->onFinish.push_back(std::move(onFinish));
            }
            return handle;
        }
        auto entry = std::make_shared<AOData<T>>();
        entry->AsyncOperationHandle = engine::Addressables::LoadAssetAsync<T>(loadKey);
        entry->onFinish.push_back(std::move(onFinish));
        entry->AsyncOperationHandle.Completed([entry](const engine::AsyncOperationHandle<T>& handle) {
            if (handle.Status() != engine::AsyncOperationStatus::Succeeded) return;
            entry->data = handle.Result();
            while (!entry->onFinish.empty()) {
                Callback<T> callback = std::move(entry->onFinish.back());
                entry->onFinish.pop_back();
                if (callback) callback(entry->data);
            }
        });
        map.emplace(key, entry);
        return entry->AsyncOperationHandle;
    }

    template <class T>
    static engine::Task<Result<T>> WaitFor(engine::AsyncOperationHandle<T> handle) {
        co_await handle.operation()->Done();
        co_return handle.Result();
    }

    const std::string& CarPath(int id, bool high);
    CarHandle StartCarLoad(int id, const std::string& path, CarCallback onFinish);
    void OnCarLoadFinish(int id, const std::string& path, const CarHandle& load);
    engine::Task<long long> Download(const std::string& batchName, std::vector<std::string> keys,
                                     std::function<void(long long)> onSizeFinish, std::function<void()> totalFinish);
    engine::Task<long long> DownLoadAssetList(std::string dicKey, std::vector<std::string> keys);
    engine::Task<> RunCatalogUpdate(std::function<void()> onFinish);

    std::map<int, std::string> _carIDAndPathDic;
    std::map<int, std::string> _highModuleCarIDAndPathDic;
    bool carPathsBuilt_ = false;
    std::vector<std::string> _updateKeys;
};
