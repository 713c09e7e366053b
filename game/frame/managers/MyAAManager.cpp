/*
 * Shares addressable loads between callers and runs vehicle loads, named download batches and
 * catalogue updates. A vehicle request turns its id into a path, joins a load in LoadingCarDic or
 * answers from CarCacheDic, and otherwise starts a load whose completion moves the vehicle from
 * the first table to the second. A download request stores its callbacks in the batch's entry,
 * then a coroutine asks for the size, fetches what is needed and writes the outcome back to that
 * entry. The path tables behind the vehicle requests are built on first use.
 */
#include "game/frame/managers/MyAAManager.h"

#include <stdexcept>

#include "game/frame/tables/SO_CarConfig.h"

void MyAAManager::Init() {
    // The start-up has already awaited the same initialisation, so this returns at once.
    engine::Addressables::InitializeAsync().WaitForCompletion();
    aaDic.clear();
    arDic.clear();
    AADownLoadRequestDic.clear();
}

void MyAAManager::Release(const engine::AssetReference& reference) {
    auto it = arDic.find(reference);
    if (it == arDic.end()) return;
    // Moving the pointer out keeps the entry alive after the erase, so its handle can still be
    // released.
    std::shared_ptr<AODataBase> entry = std::move(it->second);
    arDic.erase(it);
    entry->ReleaseLoad();
}

void MyAAManager::Release(const std::vector<engine::AssetReference>* keyList) {
    if (!keyList) return;
    // A reference listed twice is released once: the first pass erases its entry and the second
    // finds nothing.
    for (const engine::AssetReference& reference : *keyList) Release(reference);
}

// Builds both path maps on the first call and keeps them, so later changes to the table are not
// picked up. The maps are not reassigned after that, which keeps the returned references valid.
const std::map<int, std::string>& MyAAManager::carIDAndPathDic() {
    if (!carPathsBuilt_) {
        engine::Ref<SO_CarConfig> table = SO_CarConfig::Instance();
        if (!table) throw std::runtime_error("MyAAManager: the vehicle table SO_CarConfig is missing");
        // Filled locally and moved into the members only once every row has passed. A throw
        // halfway leaves the members untouched and the flag false, so the next call starts over.
        std::map<int, std::string> plain;
        std::map<int, std::string> high;
        for (const CarConfig& row : table->CarConfigList) {
            // emplace does not overwrite, so its false result marks a repeated id: rows 3, 5, 3
            // throw at the third.
            if (!plain.emplace(row.CarID, row.AAPath).second)
                throw std::runtime_error("MyAAManager: SO_CarConfig lists vehicle " + std::to_string(row.CarID) + " twice");
            // Needs no check of its own, as the same id has just proved new in the other map.
            high.emplace(row.CarID, row.HighModuleAAPath);
        }
        _carIDAndPathDic = std::move(plain);
        _highModuleCarIDAndPathDic = std::move(high);
        carPathsBuilt_ = true;
    }
    return _carIDAndPathDic;
}

const std::map<int, std::string>& MyAAManager::highModuleCarIDAndPathDic() {
    // Called for its side effect: it fills both maps or throws.
    carIDAndPathDic();
    return _highModuleCarIDAndPathDic;
}

const std::string& MyAAManager::CarPath(int id, bool high) {
    const auto& paths = high ? highModuleCarIDAndPathDic() : carIDAndPathDic();
    auto it = paths.find(id);
    if (it == paths.end()) throw std::runtime_error("MyAAManager: vehicle " + std::to_string(id) + " is not in SO_CarConfig");
    return it->second;
}

void MyAAManager::RequestAACarAsync(int id, CarCallback onFinish, bool isHighModle) {
    // Resolved before anything else, so an unknown id throws even when no load would be needed and
    // before the callback is stored.
    const std::string path = CarPath(id, isHighModle);
    // Loads in flight go by path, cached models by id, so this test must come first. If vehicle 7
    // is cached from one path while its high path is still loading, a high request waits for that
    // load instead of getting the cached model.
    if (auto loading = LoadingCarDic.find(path); loading != LoadingCarDic.end()) {
        // Joins the load in flight, so this caller gets the model too.
        if (onFinish) loading->second.finishCallBack.push_back(std::move(onFinish));
        return;
    }
    if (auto cached = CarCacheDic.find(id); cached != CarCacheDic.end()) {
        // Here the callback runs before the request returns, while a joined or new load answers
        // later.
        if (onFinish) onFinish(cached->second.Result());
        return;
    }
    StartCarLoad(id, path, std::move(onFinish));
}

// The flag is the reverse of the other overload's: false here picks the high path, false there the
// plain one.
MyAAManager::CarHandle MyAAManager::RequestAACarAsync(int id, bool isLowModel) {
    const std::string path = CarPath(id, !isLowModel);
    if (auto loading = LoadingCarDic.find(path); loading != LoadingCarDic.end()) return loading->second.asyncOperationHandle;
    if (auto cached = CarCacheDic.find(id); cached != CarCacheDic.end()) return cached->second;
    return StartCarLoad(id, path, {});
}

// The completion handler captures id and path by value, because the caller's path string is gone
// by the time it runs.
MyAAManager::CarHandle MyAAManager::StartCarLoad(int id, const std::string& path, CarCallback onFinish) {
    CarLoadingStruct record;
    record.carID = id;
    // Empty callbacks are kept out because OnCarLoadFinish calls each stored one without testing
    // it.
    if (onFinish) record.finishCallBack.push_back(std::move(onFinish));
    record.asyncOperationHandle = engine::Addressables::LoadAssetAsync<engine::GameObject>(path);
    // The handler runs on a later frame (or inside a blocking wait), after the record is in the table.
    record.asyncOperationHandle.Completed([this, id, path](const CarHandle& load) { OnCarLoadFinish(id, path, load); });
    // Copied out first, since the record is moved into the table on the next line.
    CarHandle handle = record.asyncOperationHandle;
    LoadingCarDic.insert_or_assign(path, std::move(record));
    return handle;
}

void MyAAManager::OnCarLoadFinish(int id, const std::string& path, const CarHandle& load) {
    auto it = LoadingCarDic.find(path);
    if (it == LoadingCarDic.end()) return;
    CarLoadingStruct record = std::move(it->second);
    // The record leaves the table before the callbacks run, so a callback that asks for the same
    // vehicle is answered from the cache and does not append to the list being walked.
    LoadingCarDic.erase(it);
    CarCacheDic.insert_or_assign(id, load);
    for (const CarCallback& callback : record.finishCallBack) callback(load.Result());
}

// An id missing from the vehicle table gives false here, where a request would throw.
bool MyAAManager::IsCarLoading(int id) {
    auto it = carIDAndPathDic().find(id);
    return it != carIDAndPathDic().end() && LoadingCarDic.contains(it->second);
}

engine::Task<long long> MyAAManager::RequestDownLoad(const std::string& batchName,
                                                     const engine::AssetReference& assetReference,
                                                     std::function<void(long long)> onSizeFinish,
                                                     std::function<void()> totalFinish) {
    return Download(batchName, {assetReference.RuntimeKey()}, std::move(onSizeFinish), std::move(totalFinish));
}

engine::Task<long long> MyAAManager::RequestDownLoad(const std::string& batchName,
                                                     const std::vector<std::string>& downloadKeys,
                                                     std::function<void(long long)> onSizeFinish,
                                                     std::function<void()> totalFinish) {
    return Download(batchName, downloadKeys, std::move(onSizeFinish), std::move(totalFinish));
}

engine::Task<long long> MyAAManager::Download(const std::string& batchName, std::vector<std::string> keys,
                                              std::function<void(long long)> onSizeFinish,
                                              std::function<void()> totalFinish) {
    // A batch that is running or finished answers 0 without a new download. The 0 does not tell
    // the two apart; IsDownloadFinish does.
    if (auto it = AADownLoadRequestDic.find(batchName); it != AADownLoadRequestDic.end() && !it->second.isFailed) {
        if (onSizeFinish) onSizeFinish(0);
        return engine::Task<long long>::FromResult(0);
    }
    MyAADownLoadInfo& info = AADownLoadRequestDic[batchName];
    info.OnGetSizeFinish = std::move(onSizeFinish);
    info.OnTotalFinish = std::move(totalFinish);
    // Cleared before the retry starts, so another request made meanwhile is turned away by the
    // test above.
    info.isFailed = false;
    return DownLoadAssetList(batchName, std::move(keys));
}

// Takes its arguments by value because the coroutine still uses them after its waits, when the
// caller's strings may be gone.
engine::Task<long long> MyAAManager::DownLoadAssetList(std::string dicKey, std::vector<std::string> keys) {
    engine::AsyncOperationHandle<long long> sizeHandle = engine::Addressables::GetDownloadSizeAsync(keys);
    long long size = 0;
    try {
        size = co_await sizeHandle;
    } catch (...) {
        // Entries are never removed, so the reference stays good across the wait.
        AADownLoadRequestDic[dicKey].isFailed = true;
        // A failed size query releases its handle and rethrows to whoever awaits the task, unlike
        // a failed download, which ends with -1.
        engine::Addressables::Release(sizeHandle);
        throw;
    }
    MyAADownLoadInfo& info = AADownLoadRequestDic[dicKey];
    long long result = 0;
    if (size > 0) {
        if (info.OnGetSizeFinish) info.OnGetSizeFinish(size);
        info.size = size;
        info.handle = engine::Addressables::DownloadDependenciesAsync(keys);
        co_await info.handle.operation()->Done();
        MyAADownLoadInfo& done = AADownLoadRequestDic[dicKey];
        if (done.handle.Status() == engine::AsyncOperationStatus::Succeeded) {
            // Runs before the flag is set, so IsDownloadFinish is still false inside this
            // callback.
            if (done.OnTotalFinish) done.OnTotalFinish();
            done.isTotalFinish = true;
            result = size;
        } else {
            done.isFailed = true;
            result = -1;
        }
        engine::Addressables::Release(done.handle);
    } else {
        // With nothing to fetch the batch counts as finished at once: the size callback gets 0 and
        // OnTotalFinish is not run.
        info.isTotalFinish = true;
        if (info.OnGetSizeFinish) info.OnGetSizeFinish(0);
    }
    engine::Addressables::Release(sizeHandle);
    co_return result;
}

// Stays true for a failed batch as well, since its entry remains in the table.
bool MyAAManager::IsBeginDownload(const std::string& key) const { return AADownLoadRequestDic.contains(key); }

bool MyAAManager::IsDownloadFinish(const std::string& key) const {
    auto it = AADownLoadRequestDic.find(key);
    return it != AADownLoadRequestDic.end() && it->second.isTotalFinish;
}

// The task is dropped, so the outcome shows only through onFinish, isUpdateCatalog and updateKeys.
void MyAAManager::UpdateCatalog(std::function<void()> onFinish) { RunCatalogUpdate(std::move(onFinish)); }

engine::Task<> MyAAManager::RunCatalogUpdate(std::function<void()> onFinish) {
    auto check = engine::Addressables::CheckForCatalogUpdates();
    co_await check.operation()->Done();
    if (check.Status() == engine::AsyncOperationStatus::Succeeded) {
        const std::vector<std::string> catalogs = check.Result();
        if (!catalogs.empty()) {
            auto update = engine::Addressables::UpdateCatalogs(catalogs);
            co_await update.operation()->Done();
            for (const engine::ResourceLocator& locator : update.Result())
                _updateKeys.insert(_updateKeys.end(), locator.Keys.begin(), locator.Keys.end());
            engine::Addressables::Release(update);
        }
        // Also reached when the check found no new catalogues; a failed check neither sets the
        // flag nor calls onFinish.
        isUpdateCatalog = true;
        if (onFinish) onFinish();
    }
    engine::Addressables::Release(check);
}
