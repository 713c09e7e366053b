#include "engine/storage/PrefsDatabase.h"

#include <map>
#include <mutex>
#include <string>

#include <sqlite3.h>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/DataFolder.h"
#include "engine/storage/WriteAheadLog.h"

namespace engine {
namespace {

constexpr const char* kFileName = "prefs.sqlite3";

const char* TableName(PrefsDatabase::Table table) {
    switch (table) {
        case PrefsDatabase::Table::Plain: return "plain";
        case PrefsDatabase::Table::Encrypted: return "encrypted";
        case PrefsDatabase::Table::Meta: return "meta";
    }
    return "plain";
}

bool IsDamage(int rc) {
    rc &= 0xff;
    return rc == SQLITE_CORRUPT || rc == SQLITE_NOTADB;
}

std::uint64_t NextGeneration() {
    static std::uint64_t generation = 0;
    return ++generation;
}

struct Connection {
    std::recursive_mutex mutex;
    sqlite3* db = nullptr;
    std::filesystem::path path;
    std::map<std::string, sqlite3_stmt*, std::less<>> statements;
    std::uint64_t generation = 0;
    bool damaged = false;   // a statement found the file damaged; set aside before the next use
    bool written = false;   // since the last checkpoint
    bool hooked = false;    // the end-of-frame checkpoint is registered
    int transactions = 0;

    // Without `checkpoint` the log stays as it is, so a damaged file is kept exactly as it was found.
    void Close(bool checkpoint = true) {
        for (auto& [sql, statement] : statements) sqlite3_finalize(statement);
        statements.clear();
        if (db && !checkpoint) sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        if (db) sqlite3_close(db);
        db = nullptr;
        damaged = false;
        written = false;
        transactions = 0;
    }

    // The program ending folds the log into the file, so the next start reads everything from the file alone.
    ~Connection() { Close(); }
};

Connection& State() {
    static Connection connection;
    return connection;
}

// Opens `file` and makes sure the tables exist; returns the SQLite result code.
int TryOpen(Connection& c, const std::string& file) {
    int rc = sqlite3_open_v2(file.c_str(), &c.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_busy_timeout(c.db, 2000);
        // NORMAL is durable against the process dying in WAL mode; only a power cut may lose the last writes.
        rc = sqlite3_exec(c.db,
                          "PRAGMA journal_mode=WAL;"
                          "PRAGMA synchronous=NORMAL;"
                          "CREATE TABLE IF NOT EXISTS plain(key TEXT PRIMARY KEY, value BLOB NOT NULL) WITHOUT ROWID;"
                          "CREATE TABLE IF NOT EXISTS encrypted(key TEXT PRIMARY KEY, value BLOB NOT NULL) WITHOUT ROWID;"
                          "CREATE TABLE IF NOT EXISTS meta(key TEXT PRIMARY KEY, value BLOB NOT NULL) WITHOUT ROWID;",
                          nullptr, nullptr, nullptr);
    }
    if (rc != SQLITE_OK) {
        Log::ErrorF("Cannot open the key-value store {0}: {1}", file, c.db ? sqlite3_errmsg(c.db) : sqlite3_errstr(rc));
        c.Close(false);
    }
    return rc;
}

std::string Suffixed(const std::filesystem::path& path, std::string_view suffix) {
    return path.string() + std::string(suffix);
}

std::filesystem::path FreeAsideName(const std::filesystem::path& path) {
    std::error_code ec;
    for (int n = 1;; ++n) {
        std::filesystem::path aside = Suffixed(path, ".broken-" + std::to_string(n));
        if (!std::filesystem::exists(aside, ec) && !std::filesystem::exists(Suffixed(aside, "-wal"), ec)) return aside;
    }
}

// Keeps a damaged store for inspection instead of overwriting the player's data: the file and its log move
// together, so the pair still opens as it was.
void MoveAside(const std::filesystem::path& path, std::string_view why) {
    std::error_code ec;
    const std::filesystem::path aside = FreeAsideName(path);
    std::filesystem::rename(path, aside, ec);
    std::filesystem::rename(Suffixed(path, "-wal"), Suffixed(aside, "-wal"), ec);
    std::filesystem::remove(Suffixed(path, "-shm"), ec);
    Log::ErrorF("The key-value store {0} {1}; it was moved to {2} and a new one started", path.string(), why,
                aside.string());
}

// SQLite drops a log it cannot replay, and with it every write since the last checkpoint, and also drops the
// log of a file cut to nothing. Such a log is kept beside a copy of the file before SQLite sees it.
void KeepUnreplayableLog(const std::filesystem::path& path) {
    std::error_code ec;
    const std::filesystem::path wal = Suffixed(path, "-wal");
    const auto walSize = std::filesystem::file_size(wal, ec);
    if (ec || walSize == 0) return;
    const auto mainSize = std::filesystem::file_size(path, ec);
    const bool mainEmpty = ec || mainSize == 0;
    if (!mainEmpty && WriteAheadLog::Replayable(wal)) return;
    const std::filesystem::path aside = FreeAsideName(path);
    if (mainEmpty) {
        std::filesystem::remove(path, ec);
    } else {
        std::filesystem::copy_file(path, aside, ec);
    }
    std::filesystem::rename(wal, Suffixed(aside, "-wal"), ec);
    std::filesystem::remove(Suffixed(path, "-shm"), ec);
    Log::ErrorF("The write-ahead log of the key-value store {0} cannot be replayed{1}; it was kept as {2}-wal{3}",
                path.string(), mainEmpty ? " (the store file is empty) and a new store started" : "",
                aside.string(), mainEmpty ? "" : " beside a copy of the store, and the store goes on from its file");
}

sqlite3* Open(Connection& c) {
    if (c.db) return c.db;
    c.path = DataFolder::Path() / kFileName;
    KeepUnreplayableLog(c.path);
    int rc = TryOpen(c, c.path.string());
    if (IsDamage(rc)) {
        MoveAside(c.path, "was not a readable database");
        rc = TryOpen(c, c.path.string());
    }
    if (rc != SQLITE_OK) {
        Log::Error("The key-value store lives in memory for this run; nothing will be kept");
        TryOpen(c, ":memory:");
    }
    c.generation = NextGeneration();
    return c.db;
}

void NoteDamage(Connection& c, int rc) {
    if (IsDamage(rc) || IsDamage(sqlite3_errcode(c.db))) c.damaged = true;
}

// A store that turned out damaged after it opened goes aside like one found damaged at open.
void SetAsideIfDamaged(Connection& c) {
    if (!c.damaged || c.transactions > 0) return;
    const std::string why = std::string("is damaged (") + sqlite3_errmsg(c.db) + ")";
    c.Close(false);
    if (c.path != ":memory:") MoveAside(c.path, why);
}

void CheckpointNow(Connection& c) {
    if (!c.db) return;
    c.written = false;
    NoteDamage(c, sqlite3_wal_checkpoint_v2(c.db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr));
    SetAsideIfDamaged(c);
}

// Writes of one frame are one burst: the log is folded into the file at the end of the frame.
void NoteWrite(Connection& c) {
    c.written = true;
    if (c.hooked || !Runtime::IsMainThread()) return;
    c.hooked = true;
    Runtime::AddHook(FramePhase::EndOfFrame, [] {
        Connection& state = State();
        std::lock_guard lock(state.mutex);
        if (state.written && state.transactions == 0) CheckpointNow(state);
    });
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
    const int rc = db ? sqlite3_prepare_v3(db, text.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr)
                      : SQLITE_CANTOPEN;
    if (rc != SQLITE_OK) {
        if (db) NoteDamage(c, rc);
        if (!c.damaged) Log::ErrorF("Key-value store statement failed: {0}", db ? sqlite3_errmsg(db) : "no database");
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
        NoteDamage(c, rc);
        if (!c.damaged) Log::ErrorF("Key-value store write failed: {0}", sqlite3_errmsg(c.db));
        return false;
    }
    NoteWrite(c);
    return true;
}

// Runs `op` on the store; when it finds the store damaged, sets the store aside and runs it again on the new
// one, so the write lands and the read answers from what is really there.
template <class Op>
auto Guarded(Op op) {
    Connection& c = State();
    std::lock_guard lock(c.mutex);
    auto result = op(c);
    if (c.damaged && c.transactions == 0) {
        SetAsideIfDamaged(c);
        result = op(c);
        SetAsideIfDamaged(c);
    }
    return result;
}

}  // namespace

bool PrefsDatabase::Put(Table table, std::string_view key, const Bytes& value) {
    return Guarded([&](Connection& c) {
        sqlite3_stmt* s = Statement(c, table, "INSERT OR REPLACE INTO {t}(key, value) VALUES(?1, ?2)");
        if (!s) return false;
        BindKey(s, 1, key);
        sqlite3_bind_blob(s, 2, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
        return Run(c, s);
    });
}

std::optional<Bytes> PrefsDatabase::Get(Table table, std::string_view key) {
    return Guarded([&](Connection& c) {
        std::optional<Bytes> result;
        sqlite3_stmt* s = Statement(c, table, "SELECT value FROM {t} WHERE key = ?1");
        if (!s) return result;
        BindKey(s, 1, key);
        const int rc = sqlite3_step(s);
        if (rc == SQLITE_ROW) {
            auto* data = static_cast<const std::uint8_t*>(sqlite3_column_blob(s, 0));
            result.emplace(data, data + sqlite3_column_bytes(s, 0));
        } else if (rc != SQLITE_DONE) {
            NoteDamage(c, rc);
        }
        sqlite3_reset(s);
        return result;
    });
}

bool PrefsDatabase::Has(Table table, std::string_view key) { return Get(table, key).has_value(); }

std::vector<std::string> PrefsDatabase::Keys(Table table) {
    return Guarded([&](Connection& c) {
        std::vector<std::string> keys;
        sqlite3_stmt* s = Statement(c, table, "SELECT key FROM {t}");
        if (!s) return keys;
        int rc;
        while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
            keys.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)), sqlite3_column_bytes(s, 0));
        }
        if (rc != SQLITE_DONE) NoteDamage(c, rc);
        sqlite3_reset(s);
        return keys;
    });
}

void PrefsDatabase::Delete(Table table, std::string_view key) {
    Guarded([&](Connection& c) {
        sqlite3_stmt* s = Statement(c, table, "DELETE FROM {t} WHERE key = ?1");
        if (!s) return false;
        BindKey(s, 1, key);
        return Run(c, s);
    });
}

void PrefsDatabase::DeleteAll(Table table) {
    Guarded([&](Connection& c) {
        sqlite3_stmt* s = Statement(c, table, "DELETE FROM {t}");
        return s && Run(c, s);
    });
}

bool PrefsDatabase::Rename(Table table, std::string_view from, std::string_view to) {
    return Guarded([&](Connection& c) {
        // One statement, so the row is never lost nor doubled if the process dies halfway.
        sqlite3_stmt* s = Statement(c, table, "UPDATE OR REPLACE {t} SET key = ?2 WHERE key = ?1");
        if (!s) return false;
        BindKey(s, 1, from);
        BindKey(s, 2, to);
        return Run(c, s) && sqlite3_changes(c.db) > 0;
    });
}

bool PrefsDatabase::Transaction(const std::function<void()>& work) {
    Connection& c = State();
    std::lock_guard lock(c.mutex);
    sqlite3* db = Open(c);
    if (!db || sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        NoteDamage(c, db ? sqlite3_errcode(db) : SQLITE_CANTOPEN);
        SetAsideIfDamaged(c);
        return false;
    }
    ++c.transactions;
    try {
        work();
    } catch (...) {
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        --c.transactions;
        throw;
    }
    --c.transactions;
    const bool ok = !c.damaged && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (!ok) {
        NoteDamage(c, sqlite3_errcode(db));
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    SetAsideIfDamaged(c);
    return ok;
}

void PrefsDatabase::Checkpoint() {
    Connection& c = State();
    std::lock_guard lock(c.mutex);
    if (Open(c)) CheckpointNow(c);
}

std::uint64_t PrefsDatabase::Generation() {
    Connection& c = State();
    std::lock_guard lock(c.mutex);
    Open(c);
    return c.generation;
}

void PrefsDatabase::Close() {
    Connection& c = State();
    std::lock_guard lock(c.mutex);
    c.Close();
}

namespace {
// A fresh start opens the store of the data folder it finds, not the one the last run had open.
const bool closeOnReset = (Runtime::OnReset(&PrefsDatabase::Close), true);
}  // namespace

std::filesystem::path PrefsDatabase::FilePath() {
    Connection& c = State();
    std::lock_guard lock(c.mutex);
    Open(c);
    return c.path;
}

}  // namespace engine
