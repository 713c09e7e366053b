#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

using Bytes = std::vector<std::uint8_t>;

// The one SQLite file ("prefs.sqlite3" in the data folder) behind the key-value stores. It opens on first use
// in WAL mode; every write is its own transaction, so a value is on disk when the write returns and survives
// the process being killed. The log is folded into the file at the end of every frame that wrote and when the
// program ends. A store found damaged, at open or by any later read or write, is set aside whole (the file as
// "prefs.sqlite3.broken-N" with its log as "prefs.sqlite3.broken-N-wal") and a new one started, with one
// error; a log that lost committed writes is kept the same way beside a copy of the file, and the store goes
// on from the file. Each store is one table of the file; callers never see SQL.
class PrefsDatabase {
public:
    // Meta holds the store's own bookkeeping (the form encrypted values are stored in).
    enum class Table { Plain, Encrypted, Meta };

    static bool Put(Table table, std::string_view key, const Bytes& value);
    static std::optional<Bytes> Get(Table table, std::string_view key);
    static bool Has(Table table, std::string_view key);
    static std::vector<std::string> Keys(Table table);
    static void Delete(Table table, std::string_view key);
    static void DeleteAll(Table table);
    // Renames a row as it is stored; false when `from` is absent. Replaces a row under `to`.
    static bool Rename(Table table, std::string_view from, std::string_view to);
    // Runs `work` (which may use the operations above) as one transaction: all of its writes or none.
    static bool Transaction(const std::function<void()>& work);
    // Moves the write-ahead log into the main file.
    static void Checkpoint();

    // Changes whenever another file is opened (a new data folder, or a new store after damage).
    static std::uint64_t Generation();

    // Closes the file, folding the log into it; the next use opens the one of the current data folder (tests
    // change "data-dir"). Runtime::Reset closes it too.
    static void Close();
    static std::filesystem::path FilePath();
};

}  // namespace engine
