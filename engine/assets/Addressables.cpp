/*
 * Serves assets by catalogue key through operations that do their work in steps. A request is
 * reduced to one identity per entry, sub-object and type, looked up in a table of loads and either
 * shared or started; the release that brings its count to zero unloads it. Instances keep their
 * template's load until they are released, and downloads copy remote files into a cache folder in
 * slices. The catalogue, the loads and the instances are process-wide tables without locks, which
 * Reset empties together.
 */
#include "engine/assets/Addressables.h"

#include <fstream>
#include <map>
#include <optional>

#include "engine/assets/AssetCatalog.h"
#include "engine/assets/AssetLoaders.h"
#include "engine/assets/ContentError.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Settings.h"

namespace engine {

namespace {

// The catalogue in force and its file's write time when read. No value means not read yet; an
// empty catalogue counts as read.
struct CatalogState {
    std::optional<AssetCatalog> catalog;
    std::filesystem::file_time_type readTime{};
};

CatalogState& Catalogs() {
    static CatalogState state;
    return state;
}

std::filesystem::path CatalogFile() {
    if (auto file = Settings::Find("catalog")) return *file;
    return Resources::ContentRoot() / "catalog.json";
}

// FromFile throws before the assignment happens, so a malformed file leaves the previous catalogue
// and its time in place.
void ReadCatalog(const std::filesystem::path& file) {
    CatalogState& state = Catalogs();
    state.catalog = AssetCatalog::FromFile(file);
    std::error_code ignored;
    state.readTime = std::filesystem::last_write_time(file, ignored);
}

// "key[sub]" -> key, sub
std::pair<std::string, std::string> SplitKey(std::string_view key) {
    // "atlas[ball]" has 11 characters with '[' at 5, so the sub-object is the 4 characters from 6,
    // "ball". A key that starts with '[' is taken whole.
    if (key.size() > 2 && key.back() == ']') {
        if (auto open = key.find('['); open != std::string_view::npos && open > 0)
            return {std::string(key.substr(0, open)), std::string(key.substr(open + 1, key.size() - open - 2))};
    }
    return {std::string(key), {}};
}

// An operation whose whole work is one call on its first step.
class SimpleOperation : public detail::AsyncOperation {
public:
    explicit SimpleOperation(std::function<std::any()> work) : work_(std::move(work)) {}

protected:
    void Step() override { Succeed(work_()); }

private:
    std::function<std::any()> work_;
};

std::shared_ptr<detail::AsyncOperation> StartSimple(std::function<std::any()> work) {
    auto operation = std::make_shared<SimpleOperation>(std::move(work));
    operation->Start();
    return operation;
}

// An entry's file beside the catalogue, else under the later content roots (what the build generates).
std::filesystem::path EntryFile(const CatalogEntry& entry) {
    // The path relative to the catalogue's folder is what gets tried under the roots:
    // Prefabs/Umpire.json beside the catalogue becomes Prefabs/Umpire.json under each root in
    // turn, and the first that exists wins.
    if (std::filesystem::exists(entry.file)) return entry.file;
    const auto relative = entry.file.lexically_relative(Addressables::Catalog().file().parent_path());
    for (const std::filesystem::path& root : Resources::ContentRoots())
        if (std::filesystem::exists(root / relative)) return root / relative;
    // Found nowhere: the catalogue's own path goes back, so the caller's missing-file message
    // names it.
    return entry.file;
}

// Loads one asset in a single step and then holds it for everyone sharing the operation. Lookup
// problems are reported by failing the operation, from the most basic (unknown key) to the most
// specific (no such sub-object).
class LoadOperation : public detail::AsyncOperation {
public:
    LoadOperation(std::string key, std::type_index type) : key_(std::move(key)), type_(type) {}

    void Unload() {
        // The flag covers a release that comes before the step has run: resetting asset_ alone
        // would not stop Step from filling it later.
        unloaded_ = true;
        asset_.reset();
    }

protected:
    void Step() override {
        const auto [key, sub] = SplitKey(key_);
        const CatalogEntry* entry = Addressables::Catalog().Find(key);
        const AssetLoaders::Loader* loader = AssetLoaders::Find(type_);
        if (!entry) return Fail("Addressables: no asset has the key \"" + key_ + "\"");
        if (!loader) return Fail(std::string("Addressables: no loader for assets of type ") + type_.name());
        const std::filesystem::path file = EntryFile(*entry);
        if (!AssetLoaders::Accepts(*loader, file))
            return Fail("Addressables: \"" + key_ + "\" (" + file.string() + ") is not a " + loader->typeName);
        if (!std::filesystem::exists(file))
            return Fail("Addressables: the file of \"" + key_ + "\" is missing: " + file.string());
        AssetLoaders::Holder asset = loader->load(file, sub);
        // A null holder means the file was read but has no sub-object of that name, as with a
        // sprite missing from its atlas.
        if (!asset) return Fail("Addressables: \"" + sub + "\" is not in \"" + key + "\" (" + file.string() + ")");
        // Assets that bring no name of their own take the entry's key, without the sub-object
        // part.
        if (asset->name.empty()) asset->name = key;
        if (!unloaded_) asset_ = asset;
        Succeed(asset.get());
    }

private:
    std::string key_;
    std::type_index type_;
    // Ownership sits here; the result given to handles is a bare pointer.
    AssetLoaders::Holder asset_;
    bool unloaded_ = false;
};

// The type is part of the identity, so one key loaded as Texture2D and as Sprite makes two loads
// with separate counts.
struct LoadKey {
    std::string key;
    std::type_index type;
    bool operator<(const LoadKey& other) const {
        return key != other.key ? key < other.key : type < other.type;
    }
};

// One load per asset, whether asked for by key or by GUID.
LoadKey IdOf(std::string_view key, std::type_index type) {
    auto [plain, sub] = SplitKey(key);
    // A GUID is swapped for its entry's key: if "g1" is the GUID of "umpire", "g1[cap]" becomes
    // "umpire[cap]". An unknown key stays as written and fails later, in the load's step.
    if (const CatalogEntry* entry = Addressables::Catalog().Find(plain)) plain = entry->key;
    return {sub.empty() ? plain : plain + "[" + sub + "]", type};
}

std::map<LoadKey, std::shared_ptr<LoadOperation>>& Loads() {
    static std::map<LoadKey, std::shared_ptr<LoadOperation>> loads;
    return loads;
}

// The catalogue entries behind keys, or the first unknown key.
std::vector<const CatalogEntry*> EntriesOf(const std::vector<std::string>& keys) {
    // Checked up front because WithDependencies silently skips keys it does not know.
    for (const std::string& key : keys)
        if (!Addressables::Catalog().Find(SplitKey(key).first))
            throw AssetLoadError("Addressables: no asset has the key \"" + key + "\"");
    std::vector<std::string> plain;
    // Sub-objects have no entries of their own, so only the part before the bracket is passed on.
    for (const std::string& key : keys) plain.push_back(SplitKey(key).first);
    return Addressables::Catalog().WithDependencies(plain);
}

// Mirrors the catalogue's folder layout under DownloadCache, so files with equal names in
// different folders stay apart.
std::filesystem::path CachedFile(const CatalogEntry& entry) {
    const auto relative = entry.file.lexically_relative(Addressables::Catalog().file().parent_path());
    return DataFolder::Path() / "DownloadCache" / relative;
}

bool IsCached(const CatalogEntry& entry) {
    std::error_code error;
    const auto cached = std::filesystem::file_size(CachedFile(entry), error);
    // The error is tested after each size call, since the second call overwrites it and a failed
    // call returns a huge number, not a size. Only sizes are compared, not contents.
    return !error && cached == std::filesystem::file_size(entry.file, error) && !error;
}

// Remote entries still to fetch; a missing source file is an error.
std::vector<const CatalogEntry*> ToDownload(const std::vector<std::string>& keys) {
    std::vector<const CatalogEntry*> missing;
    for (const CatalogEntry* entry : EntriesOf(keys)) {
        // Dependencies were expanded before this test, so a remote dependency of a local entry is
        // still fetched.
        if (!entry->remote) continue;
        if (!std::filesystem::exists(entry->file))
            throw AssetLoadError("Addressables: the file of \"" + entry->key + "\" is missing: " + entry->file.string());
        if (!IsCached(*entry)) missing.push_back(entry);
    }
    return missing;
}

// Copies the missing files one after another, a limited number of bytes per step. The first step
// makes the plan; next_ and fileDone_ then remember the file and offset where the following step
// resumes, while done_ and total_ feed the progress figures.
class DownloadOperation : public detail::AsyncOperation {
public:
    explicit DownloadOperation(std::vector<std::string> keys) : keys_(std::move(keys)) {}

    float PercentComplete() const override { return GetDownloadStatus().Percent(); }
    DownloadStatus GetDownloadStatus() const override { return {total_, done_, IsDone()}; }

protected:
    void Step() override {
        // Planning belongs to the first step, so files already in the cache by then are left out
        // of the total.
        if (!planned_) {
            files_ = ToDownload(keys_);
            for (const CatalogEntry* entry : files_) total_ += static_cast<long long>(std::filesystem::file_size(entry->file));
            planned_ = true;
        }
        // At least one byte, so a zero or negative setting still makes progress. With the default
        // of 256 KiB, a 600 KiB file takes slices of 256, 256 and 88 KiB, and what is left of the
        // third budget goes to the next file.
        long long budget = std::max<long long>(1, Settings::GetInt64("download-bytes-per-frame", 256 * 1024));
        while (budget > 0 && next_ < files_.size()) budget -= Copy(*files_[next_], budget);
        // Also true on the first step when there was nothing to fetch.
        if (next_ == files_.size()) Succeed(std::any());
    }

private:
    // Copies up to `budget` bytes of the file; the copy is renamed into place when complete.
    long long Copy(const CatalogEntry& entry, long long budget) {
        const auto target = CachedFile(entry);
        // IsCached looks only at the final name, so a half-written copy is not taken for a cached
        // file.
        const auto partial = target.string() + ".part";
        std::filesystem::create_directories(target.parent_path());
        std::ifstream in(entry.file, std::ios::binary);
        // The first slice truncates any leftover from an interrupted download; later slices append
        // to what this operation wrote.
        std::ofstream out(partial, std::ios::binary | (fileDone_ > 0 ? std::ios::app : std::ios::trunc));
        if (!in || !out) throw AssetLoadError("Addressables: cannot download " + entry.file.string());
        in.seekg(fileDone_);
        // Capped at 1 MiB of memory; a larger budget is used up by repeated calls from Step.
        std::vector<char> buffer(static_cast<std::size_t>(std::min<long long>(budget, 1 << 20)));
        in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        const long long got = in.gcount();
        out.write(buffer.data(), got);
        // Closing flushes the buffered bytes, which must be in the file before it is renamed.
        out.close();
        fileDone_ += got;
        done_ += got;
        // A short read is taken as the end of the file. A file that exactly fills its last slice
        // ends on one more read, of 0 bytes.
        if (got < static_cast<long long>(buffer.size())) {
            std::filesystem::rename(partial, target);
            fileDone_ = 0;
            ++next_;
        }
        // Never 0, so empty files and zero-byte final reads also use up budget in Step's loop.
        return std::max<long long>(got, 1);
    }

    std::vector<std::string> keys_;
    std::vector<const CatalogEntry*> files_;
    bool planned_ = false;
    std::size_t next_ = 0;
    long long fileDone_ = 0;
    long long total_ = 0;
    long long done_ = 0;
};

// Waits for the template's load, then makes one copy of it. It keeps the load's handle afterwards,
// because ReleaseInstance needs it to give back the template's reference.
class InstantiateOperation : public detail::AsyncOperation {
public:
    InstantiateOperation(AsyncOperationHandle<GameObject> load, Transform* parent)
        : load_(std::move(load)), parent_(parent), hasParent_(parent != nullptr) {}

    const AsyncOperationHandle<GameObject>& load() const { return load_; }

protected:
    void Step() override {
        // Returning without a result leaves the operation open, so a later step looks again.
        if (!load_.IsDone()) return;
        if (load_.Status() != AsyncOperationStatus::Succeeded) return Fail(load_.OperationException());
        if (hasParent_ && !parent_) return Fail("Addressables: the parent of an instance was destroyed while loading");
        // std::any gives a value back only as the exact type stored, so the cast fixes that type
        // as Object*, whatever pointer Instantiate returns.
        Succeed(static_cast<Object*>(Object::Instantiate(*load_.Result(), parent_.get())));
    }
    void RunToEnd() override {
        // The load has to finish first, because Step does nothing until it has.
        load_.WaitForCompletion();
        Advance();
    }

private:
    AsyncOperationHandle<GameObject> load_;
    Ref<Transform> parent_;
    // Tells "no parent was asked for" from "the parent has gone": parent_ is null in both cases.
    bool hasParent_;
};

// Instances made by InstantiateAsync, by instance id, with their operation.
std::map<int, std::shared_ptr<InstantiateOperation>>& Instances() {
    static std::map<int, std::shared_ptr<InstantiateOperation>> instances;
    return instances;
}

ResourceLocator LocatorOf(const AssetCatalog& catalog) {
    ResourceLocator locator;
    locator.LocatorId = catalog.file().string();
    for (const CatalogEntry& entry : catalog.entries()) {
        locator.Keys.push_back(entry.key);
        if (!entry.guid.empty()) locator.Keys.push_back(entry.guid);
    }
    return locator;
}

// The constant exists for its initializer, which registers the reset at program start.
const bool resetRegistered = [] {
    Runtime::OnReset(Addressables::Reset);
    return true;
}();

}  // namespace

// Looks the key up in the catalogue in force now, then requires it among this locator's own keys.
// A locator from a replaced catalogue therefore answers only for keys known to both. The file is
// judged by extension, not opened.
bool ResourceLocator::Locate(std::string_view key, std::type_index type) const {
    const CatalogEntry* entry = Addressables::Catalog().Find(SplitKey(key).first);
    const AssetLoaders::Loader* loader = AssetLoaders::Find(type);
    return entry && loader && AssetLoaders::Accepts(*loader, entry->file) &&
           std::find(Keys.begin(), Keys.end(), SplitKey(key).first) != Keys.end();
}

AsyncOperationHandle<> Addressables::InitializeAsync() {
    return AsyncOperationHandle<>(StartSimple([] {
        Initialize();
        return std::any();
    }));
}

void Addressables::Initialize() {
    if (Catalogs().catalog) return;
    try {
        ReadCatalog(CatalogFile());
    } catch (const ContentError& e) {
        // Reported once; from then on every key is unknown rather than every call failing anew.
        Catalogs().catalog = AssetCatalog();
        Log::Error(e.what());
        throw;
    }
}

void Addressables::UseCatalog(const std::filesystem::path& file) { ReadCatalog(file); }

const AssetCatalog& Addressables::Catalog() {
    // Initialize either fills the optional or throws, so the dereference below has a value.
    Initialize();
    return *Catalogs().catalog;
}

std::shared_ptr<detail::AsyncOperation> Addressables::Load(std::string_view key, std::type_index type) {
    auto& loads = Loads();
    const LoadKey id = IdOf(key, type);
    // Loads still in flight are shared as well as finished ones; only failed ones are passed over.
    if (auto it = loads.find(id); it != loads.end() && it->second->Status() != AsyncOperationStatus::Failed) {
        ++it->second->referenceCount;
        return it->second;
    }
    // A failed load is not shared: the next request tries again (its holders still release theirs).
    auto operation = std::make_shared<LoadOperation>(std::string(key), type);
    operation->Start();
    loads.insert_or_assign(id, operation);
    // The raw pointer avoids an operation that owns itself through its own callback. It also
    // identifies the load: after a failure and a retry the map holds the new operation, and the
    // last release of the old one must not unload it.
    operation->onUnused = [id, raw = operation.get()] {
        auto it = Loads().find(id);
        if (it != Loads().end() && it->second.get() == raw) {
            it->second->Unload();
            // The releasing caller still holds the operation, which keeps this running callback
            // alive past the erase.
            Loads().erase(it);
        }
    };
    return operation;
}

void Addressables::ReleaseOperation(const std::shared_ptr<detail::AsyncOperation>& operation) {
    if (!operation) {
        Log::Error("Addressables: release of an invalid handle");
        return;
    }
    // The count stops at zero, so an extra release is logged and cannot trigger onUnused a second
    // time.
    if (operation->referenceCount <= 0) {
        Log::Error("Addressables: a handle was released more often than it was loaded");
        return;
    }
    if (--operation->referenceCount == 0 && operation->onUnused) operation->onUnused();
}

int Addressables::References(std::string_view key, std::type_index type) {
    auto it = Loads().find(IdOf(key, type));
    return it == Loads().end() ? 0 : it->second->referenceCount;
}

AsyncOperationHandle<GameObject> Addressables::InstantiateAsync(std::string_view key, Transform* parent) {
    auto operation = std::make_shared<InstantiateOperation>(LoadAssetAsync<GameObject>(key), parent);
    operation->Start();
    AsyncOperationHandle<GameObject> handle(operation);
    // Noted when done, whoever waits for it and however.
    operation->AddCompleted([operation] {
        // A failed instantiation has no object and gets no entry, so ReleaseInstance cannot find
        // it.
        if (GameObject* instance = AsyncOperationHandle<GameObject>(operation).Result())
            Instances()[instance->GetInstanceID()] = operation;
    });
    return handle;
}

// Returns false for null, for objects not made by InstantiateAsync and for instances already
// released, leaving them untouched.
bool Addressables::ReleaseInstance(GameObject* instance) {
    if (!instance) return false;
    auto it = Instances().find(instance->GetInstanceID());
    if (it == Instances().end()) return false;
    // Must come before the erase: load() returns a reference into the operation, which the map may
    // be the last to own.
    Release(it->second->load());
    Instances().erase(it);
    Object::Destroy(instance);
    return true;
}

// Adds up the same list that a download would plan, so cached files count as 0. The keys are
// captured by value because the work runs after this call has returned.
AsyncOperationHandle<long long> Addressables::GetDownloadSizeAsync(const std::vector<std::string>& keys) {
    return AsyncOperationHandle<long long>(StartSimple([keys] {
        long long size = 0;
        for (const CatalogEntry* entry : ToDownload(keys)) size += static_cast<long long>(std::filesystem::file_size(entry->file));
        return std::any(size);
    }));
}

AsyncOperationHandle<> Addressables::DownloadDependenciesAsync(const std::vector<std::string>& keys) {
    auto operation = std::make_shared<DownloadOperation>(keys);
    operation->Start();
    return AsyncOperationHandle<>(operation);
}

AsyncOperationHandle<std::vector<std::string>> Addressables::CheckForCatalogUpdates() {
    return AsyncOperationHandle<std::vector<std::string>>(StartSimple([] {
        Initialize();
        std::vector<std::string> changed;
        std::error_code ignored;
        const auto& file = Catalogs().catalog->file();
        // Any difference counts, so a file replaced by an older one is reported too.
        if (std::filesystem::last_write_time(file, ignored) != Catalogs().readTime) changed.push_back(file.string());
        return std::any(changed);
    }));
}

AsyncOperationHandle<std::vector<ResourceLocator>> Addressables::UpdateCatalogs(const std::vector<std::string>& catalogs) {
    return AsyncOperationHandle<std::vector<ResourceLocator>>(StartSimple([catalogs] {
        std::vector<ResourceLocator> locators;
        for (const std::string& file : catalogs) {
            // There is one catalogue slot: given files A and B, both locators are returned and B
            // stays in force.
            ReadCatalog(file);
            locators.push_back(LocatorOf(*Catalogs().catalog));
        }
        return std::any(locators);
    }));
}

std::vector<ResourceLocator> Addressables::ResourceLocators() { return {LocatorOf(Catalog())}; }

void Addressables::Reset() {
    // Unloading comes first because handles elsewhere can keep an operation alive after the map
    // lets go of it. Releasing such a handle later finds no entry and does nothing more.
    for (auto& [id, operation] : Loads()) operation->Unload();
    Loads().clear();
    Instances().clear();
    Catalogs() = CatalogState();
}

}  // namespace engine
