#include "engine/storage/PrefsDatabase.h"

#include <map>
#include <mutex>
#include <string>

#include <sqlite3.h>

#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"

namespace engine {
namespace {

constexpr const char* kFileName = "prefs.sqlite3";

const char* TableName(PrefsDatabase::Table table) {
    return table == PrefsDatabase::Table::Plain ? "plain" : "encrypted";
}

struct Connection {
    std::mutex mutex;
    sqlite3* db = nullptr;
    std::filesystem::path path;
    std::map<std::string, sqlite3_stmt*, std::less<>> statements;

    void Close() {
        for (auto& [sql, statement] : statements) sqlite3_finalize(statement);
        statements.clear();
        if (db) sqlite3_close(db);
        db = nullptr;
    }
};

Connection& State() {
    static Connection connection;
    return connection;
}

// Opens `file` and makes sure both tables exist; returns the SQLite result code.
int TryOpen(Connection& c, const std::string& file) {
    int rc = sqlite3_open_v2(file.c_str(), &c.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_busy_timeout(c.db, 2000);
        // NORMAL is durable against the process dying in WAL mode; only a power cut may lose the last writes.
        rc = sqlite3_exec(c.db,
                          "PRAGMA journal_mode=WAL;"
                          "PRAGMA synchronous=NORMAL;"
                          "CREATE TABLE IF NOT EXISTS plain(key TEXT PRIMARY KEY, value BLOB NOT NULL) WITHOUT ROWID;"
                          "CREATE TABLE IF NOT EXISTS encrypted(key TEXT PRIMARY KEY, value BLOB NOT NULL) WITHOUT ROWID;",
                          nullptr, nullptr, nullptr);
    }
    if (rc != SQLITE_OK) {
        Log::ErrorF("Cannot open the key-value store {0}: {1}", file, c.db ? sqlite3_errmsg(c.db) : sqlite3_errstr(rc));
        c.Close();
    }
    return rc;
}

// Keeps a damaged file for inspection instead of overwriting the player's data.
void MoveAside(const std::filesystem::path& path) {
    std::error_code ec;
    std::filesystem::path aside;
    for (int n = 1;; ++n) {
        aside = path.string() + ".broken-" + std::to_string(n);
        if (!std::filesystem::exists(aside, ec)) break;
    }
    std::filesystem::rename(path, aside, ec);
    for (const char* suffix : {"-wal", "-shm"}) std::filesystem::remove(path.string() + suffix, ec);
    Log::ErrorF("The key-value store {0} was not a readable database; it was moved to {1} and a new one started",
                path.string(), aside.string());
}

sqlite3* Open(Connection& c) {
    if (c.db) return c.db;
    c.path = DataFolder::Path() / kFileName;
    int rc = TryOpen(c, c.path.string());
    if (rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT) {
        MoveAside(c.path);
        rc = TryOpen(c, c.path.string());
    }
    if (rc != SQLITE_OK) {
        Log::Error("The key-value store lives in memory for this run; nothing will be kept");
        TryOpen(c, ":memory:");
    }
    return c.db;
}

// A prepared statement for `sql` with the table name put in for "{t}", kept for the life of the connection.
sqlite3_stmt* Statement(Connection& c, PrefsDatabase::Table table, std::string_view sql) {
    std::string text(sql);
    text.replace(text.find("{t}"), 3, TableName(table));
    if (auto it = c.statements.find(text); it != c.statements.end()) {
        sqlite3_reset(it->second);
        sqlite3_clear_bindings(it->second);
        return it->second;
    }
    sqlite3* db = Open(c);
    sqlite3_stmt* statement = nullptr;
    if (!db || sqlite3_prepare_v3(db, text.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) != SQLITE_OK) {
        Log::ErrorF("Key-value store statement failed: {0}", db ? sqlite3_errmsg(db) : "no database");
        return nullptr;
    }
    c.statements.emplace(text, statement);
    return statement;
}

void BindKey(sqlite3_stmt* statement, int index, std::string_view key) {
    sqlite3_bind_text(statement, index, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
}

bool Run(Connection& c, sqlite3_stmt* statement) {
    int rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    if (rc != SQLITE_DONE) {
        Log::ErrorF("Key-value store write failed: {0}", sqlite3_errmsg(c.db));
        return false;
    }
    return true;
}

}  // namespace

bool PrefsDatabase::Put(Table table, std::string_view key, const Bytes& value) {
    Connection& c = State();
    std::lock_guard lock(c.mutex);
    sqlite3_stmt* s = Statement(c, table, "INSERT OR REPLACE INTO {t}(key, value) VALUES(?1, ?2)");
    if (!s) return false;
    BindKey(s, 1, key);
    sqlite3_bind_blob(s, 2, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    return Run(c, s);
}

std::optional<Bytes> PrefsDatabase::Get(Table table, std::string_view key) {
    Connection& c = State();
    std::lock_guard lock(c.mutex);
    sqlite3_stmt* s = Statement(c, table, "SELECT value FROM {t} WHERE key = ?1");
    if (!s) return std::nullopt;
    BindKey(s, 1, key);
    std::optional<Bytes> result;
    if (sqlite3_step(s) == SQLITE_ROW) {
        auto* data = static_cast<const std::uint8_t*>(sqlite3_column_blob(s, 0));
        result.emplace(data, data + sqlite3_column_bytes(s, 0));
    }
    sqlite3_reset(s);
    return result;
}

bool PrefsDatabase::Has(Table table, std::string_view key) {
    Connection& c = State();
    std::lock_guard lock(c.mutex);
    sqlite3_stmt* s = Statement(c, table, "SELECT 1 FROM {t} WHERE key = ?1");
    if (!s) return false;
    BindKey(s, 1, key);
    bool found = sqlite3_step(s) == SQLITE_ROW;
    sqlite3_reset(s);
    return found;
}

void PrefsDatabase::Delete(Table table, std::string_view key) {
    Connection& c = State();
    std::lock_guard lock(c.mutex);
    if (sqlite3_stmt* s = Statement(c, table, "DELETE FROM {t} WHERE key = ?1")) {
        BindKey(s, 1, key);
        Run(c, s);
    }
}

void PrefsDatabase::DeleteAll(Table table) {
    Connection& c = State();
    std::lock_guard lock(c.mutex);
    if (sqlite3_stmt* s = Statement(c, table, "DELETE FROM {t}")) Run(c, s);
}

bool PrefsDatabase::Rename(Table table, std::string_view from, std::string_view to) {
    Connection& c = State();
    std::lock_guard lock(c.mutex);
    // One statement, so the row is never lost nor doubled if the process dies halfway.
    sqlite3_stmt* s = Statement(c, table, "UPDATE OR REPLACE {t} SET key = ?2 WHERE key = ?1");
    if (!s) return false;
    BindKey(s, 1, from);
    BindKey(s, 2, to);
    return Run(c, s) && sqlite3_changes(c.db) > 0;
}

void PrefsDatabase::Checkpoint() {
    Connection& c = State();
    std::lock_guard lock(c.mutex);
    if (sqlite3* db = Open(c)) sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
}

void PrefsDatabase::Close() {
    Connection& c = State();
    std::lock_guard lock(c.mutex);
    c.Close();
}

std::filesystem::path PrefsDatabase::FilePath() {
    Connection& c = State();
    std::lock_guard lock(c.mutex);
    Open(c);
    return c.path;
}

}  // namespace engine
