#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace engine {

using Bytes = std::vector<std::uint8_t>;

// The one SQLite file ("prefs.sqlite3" in the data folder) behind the key-value stores. It opens on first use
// in WAL mode; every write is its own transaction, so a value is on disk when the write returns and survives
// the process being killed. A file that is not a readable database is renamed aside and a new one started.
// Each store is one table of the file; callers never see SQL.
class PrefsDatabase {
public:
    enum class Table { Plain, Encrypted };

    static bool Put(Table table, std::string_view key, const Bytes& value);
    static std::optional<Bytes> Get(Table table, std::string_view key);
    static bool Has(Table table, std::string_view key);
    static void Delete(Table table, std::string_view key);
    static void DeleteAll(Table table);
    // Renames a row as it is stored; false when `from` is absent. Replaces a row under `to`.
    static bool Rename(Table table, std::string_view from, std::string_view to);
    // Moves the write-ahead log into the main file.
    static void Checkpoint();

    // Closes the file; the next use opens the one of the current data folder (tests change "data-dir").
    static void Close();
    static std::filesystem::path FilePath();
};

}  // namespace engine
