#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// One addressable asset: found by its key or its GUID-like id, stored in one content file.
struct CatalogEntry {
    std::string key;
    std::string guid;
    std::filesystem::path file;             // absolute, resolved against the catalogue's folder
    std::vector<std::string> dependencies;  // keys of entries this one needs
    bool remote = false;                    // counts toward download sizes until it is in the download cache
};

// The catalogue of addressable assets, a JSON file:
//   { "entries": [ { "key": "umpire", "guid": "7d1c...", "file": "Prefabs/Umpire.json",
//                    "dependencies": ["umpire_skin"], "remote": true }, ... ] }
// "guid" and "dependencies" and "remote" are optional; keys and guids are unique across the file.
class AssetCatalog {
public:
    AssetCatalog() = default;
    // Throws ContentError naming the file and the entry on a malformed catalogue.
    static AssetCatalog FromFile(const std::filesystem::path& file);

    // By key or guid; null when neither is known.
    const CatalogEntry* Find(std::string_view keyOrGuid) const;
    // The entries for the given keys and everything they depend on, each once, in first-reached order.
    // Unknown keys are skipped.
    std::vector<const CatalogEntry*> WithDependencies(const std::vector<std::string>& keys) const;

    const std::vector<CatalogEntry>& entries() const { return entries_; }
    const std::filesystem::path& file() const { return file_; }

private:
    std::filesystem::path file_;
    std::vector<CatalogEntry> entries_;
    std::map<std::string, std::size_t, std::less<>> index_;  // key and guid -> entry
};

}  // namespace engine
