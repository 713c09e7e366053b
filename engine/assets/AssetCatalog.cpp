/*
 * Parses a JSON catalogue into a list of entries and an index from key or GUID to list position,
 * then answers lookups and dependency walks from them. FromFile fills a local catalogue and checks
 * dependencies last, so a throw hands the caller nothing half-built. Lookups return pointers into
 * the entry list, valid only while that catalogue lives unchanged.
 */
#include "engine/assets/AssetCatalog.h"

#include <fstream>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/assets/ContentError.h"
#include "engine/platform/JsonText.h"

namespace engine {

namespace {

// An absent optional field gives an empty string, but a field that is present with another type
// throws even when optional.
std::string ReadString(const nlohmann::json& object, const char* name, bool required, const std::string& file,
                       const std::string& path) {
    auto it = object.find(name);
    if (it == object.end()) {
        if (required) throw ContentError(file, path, std::string("missing \"") + name + "\"");
        return {};
    }
    if (!it->is_string()) throw ContentError(file, path + "." + name, "expected a string");
    return it->get<std::string>();
}

}  // namespace

AssetCatalog AssetCatalog::FromFile(const std::filesystem::path& file) {
    const std::string fileName = file.string();
    std::ifstream in(file);
    if (!in) throw ContentError(fileName, "", "cannot open the catalogue");
    std::string error;
    const std::optional<nlohmann::json> parsed = JsonText::TryParse(JsonText::ReadAll(in), error);
    if (!parsed) throw ContentError(fileName, "", "not valid JSON: " + error);
    const nlohmann::json& root = *parsed;
    // On a root that is not an object, find returns end(), so the lookup may come before the type
    // check.
    auto entries = root.find("entries");
    if (!root.is_object() || entries == root.end() || !entries->is_array())
        throw ContentError(fileName, "entries", "expected an array of entries");

    AssetCatalog catalog;
    catalog.file_ = file;
    const std::filesystem::path folder = file.parent_path();
    for (std::size_t i = 0; i < entries->size(); ++i) {
        const nlohmann::json& item = (*entries)[i];
        const std::string path = "entries[" + std::to_string(i) + "]";
        if (!item.is_object()) throw ContentError(fileName, path, "expected an object");
        CatalogEntry entry;
        entry.key = ReadString(item, "key", true, fileName, path);
        entry.guid = ReadString(item, "guid", false, fileName, path);
        entry.file = folder / ReadString(item, "file", true, fileName, path);
        if (auto deps = item.find("dependencies"); deps != item.end()) {
            if (!deps->is_array()) throw ContentError(fileName, path + ".dependencies", "expected an array");
            for (std::size_t d = 0; d < deps->size(); ++d) {
                if (!(*deps)[d].is_string())
                    throw ContentError(fileName, path + ".dependencies[" + std::to_string(d) + "]",
                                       "expected a key");
                entry.dependencies.push_back((*deps)[d].get<std::string>());
            }
        }
        if (auto remote = item.find("remote"); remote != item.end()) {
            if (!remote->is_boolean()) throw ContentError(fileName, path + ".remote", "expected true or false");
            entry.remote = remote->get<bool>();
        }
        for (const std::string* name : {&entry.key, &entry.guid}) {
            // Entries without a GUID must not collide with each other on the empty string.
            if (name->empty()) continue;
            // The entry is appended only after this loop, so the present size is the position it
            // will get. Positions are stored, not pointers, because the vector moves its entries
            // as it grows.
            if (!catalog.index_.emplace(*name, catalog.entries_.size()).second)
                throw ContentError(fileName, path, "\"" + *name + "\" is already used by another entry");
        }
        catalog.entries_.push_back(std::move(entry));
    }
    // A second pass, so an entry may depend on one listed after it. WithDependencies relies on
    // this check and uses the result of Find for a dependency without testing for null.
    for (std::size_t i = 0; i < catalog.entries_.size(); ++i) {
        const auto& deps = catalog.entries_[i].dependencies;
        for (std::size_t d = 0; d < deps.size(); ++d) {
            if (!catalog.Find(deps[d]))
                throw ContentError(fileName, "entries[" + std::to_string(i) + "].dependencies[" + std::to_string(d) + "]",
                                   "no entry has the key \"" + deps[d] + "\"");
        }
    }
    return catalog;
}

const CatalogEntry* AssetCatalog::Find(std::string_view keyOrGuid) const {
    auto it = index_.find(keyOrGuid);
    return it == index_.end() ? nullptr : &entries_[it->second];
}

// Walks depth first with an explicit stack. Pushing in reverse makes the first key or dependency
// come off first: if A needs B and C, and B needs D, the result for A is A, B, D, C.
std::vector<const CatalogEntry*> AssetCatalog::WithDependencies(const std::vector<std::string>& keys) const {
    std::vector<const CatalogEntry*> result;
    std::set<const CatalogEntry*> seen;
    std::vector<const CatalogEntry*> pending;
    for (auto it = keys.rbegin(); it != keys.rend(); ++it)
        if (const CatalogEntry* entry = Find(*it)) pending.push_back(entry);
    while (!pending.empty()) {
        const CatalogEntry* entry = pending.back();
        pending.pop_back();
        // An entry can be pushed several times but is expanded once, which also ends dependency
        // cycles.
        if (!seen.insert(entry).second) continue;
        result.push_back(entry);
        for (auto dep = entry->dependencies.rbegin(); dep != entry->dependencies.rend(); ++dep)
            pending.push_back(Find(*dep));
    }
    return result;
}

}  // namespace engine
