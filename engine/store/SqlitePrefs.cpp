#include "engine/store/SqlitePrefs.h"

#include <sqlite3.h>

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <optional>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "engine/core/Clock.h"
#include "engine/core/Log.h"

namespace eng {
namespace {
namespace fs = std::filesystem;

// No declared type on value, so SQLite keeps each value in the storage class it was bound with.
constexpr const char* SCHEMA =
    "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value) WITHOUT ROWID";
// Files that belong to a database and must go wherever it goes: a leftover log of another database
// would be replayed into a fresh one.
constexpr const char* SIDE_FILES[] = {"-wal", "-shm", "-journal"};

// Damaged: a store of ours that broke, set aside. Foreign: a file that was never a store of ours
// (a note, another program's database), which is set aside only where the caller says so.
enum class Outcome { Damaged, Foreign, Unusable };

// In the browser the file lives in memory and the page keeps its copy in the browser's storage:
// after each commit the page is told to bring that copy up to date (web/pre.js).
void Committed() {
#ifdef __EMSCRIPTEN__
    EM_ASM(if (Module.eurekaStoreChanged) Module.eurekaStoreChanged(););
#endif
}

struct Failure {
    Outcome outcome = Outcome::Unusable;
    std::string reason;
};

/// A prepared statement that finalizes itself.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) { rc_ = sqlite3_prepare_v2(db, sql, -1, &statement_, nullptr); }
    ~Statement() { sqlite3_finalize(statement_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    bool Prepared() const { return rc_ == SQLITE_OK; }
    /// Steps once: SQLITE_ROW, SQLITE_DONE or an error code.
    int Step() { return statement_ ? sqlite3_step(statement_) : rc_; }
    std::string Text(int column) const {
        auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
        return text ? std::string(text, sqlite3_column_bytes(statement_, column)) : std::string();
    }
    sqlite3_stmt* get() const { return statement_; }

private:
    sqlite3_stmt* statement_ = nullptr;
    int rc_;
};

bool IsDamage(int code) {
    code &= 0xff;
    return code == SQLITE_CORRUPT || code == SQLITE_NOTADB;
}

Failure FailureOf(sqlite3* db, const std::string& step) {
    int code = sqlite3_extended_errcode(db);
    return {IsDamage(code) ? Outcome::Damaged : Outcome::Unusable, step + ": " + sqlite3_errmsg(db)};
}

bool Exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

std::optional<PrefType> ParseType(const std::string& name) {
    for (PrefType t : {PrefType::Int, PrefType::Float, PrefType::String})
        if (name == TypeName(t)) return t;
    return std::nullopt;
}

const char* StorageName(int storage) {
    switch (storage) {
        case SQLITE_INTEGER: return "an integer";
        case SQLITE_FLOAT: return "a real";
        case SQLITE_TEXT: return "a text";
        case SQLITE_BLOB: return "a blob";
        default: return "null";
    }
}

// Turns one stored row into a value the game can read, or says why it cannot be one.
std::optional<PrefValue> ReadValue(const Statement& row, std::string& problem) {
    sqlite3_stmt* s = row.get();
    std::string typeName = row.Text(1);
    std::optional<PrefType> type = ParseType(typeName);
    if (!type) {
        problem = "unknown type \"" + typeName + "\"";
        return std::nullopt;
    }
    int storage = sqlite3_column_type(s, 2);
    switch (*type) {
        case PrefType::Int:
            if (storage == SQLITE_INTEGER) {
                sqlite3_int64 v = sqlite3_column_int64(s, 2);
                if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max())
                    return PrefValue(static_cast<int>(v));
                problem = "int " + std::to_string(v) + " does not fit in 32 bits";
                return std::nullopt;
            }
            break;
        case PrefType::Float:
            if (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER) {
                double v = sqlite3_column_double(s, 2);
                if (std::isinf(v) || std::fabs(v) <= std::numeric_limits<float>::max())
                    return PrefValue(static_cast<float>(v));
                char text[32];
                std::snprintf(text, sizeof text, "%g", v);
                problem = std::string("float ") + text + " is out of range";
                return std::nullopt;
            }
            break;
        case PrefType::String:
            if (storage == SQLITE_TEXT) return PrefValue(row.Text(2));
            break;
    }
    problem = std::string(TypeName(*type)) + " row holding " + StorageName(storage);
    return std::nullopt;
}

// The table must be exactly ours; a database that holds anything else is not a preferences file.
std::optional<Failure> CheckShape(sqlite3* db, bool& fresh) {
    fresh = false;
    Statement kind(db, "SELECT type FROM sqlite_schema WHERE name = 'prefs'");
    int rc = kind.Step();
    if (rc == SQLITE_ROW) {
        if (kind.Text(0) != "table") return Failure{Outcome::Foreign, "prefs is a " + kind.Text(0) + ", not a table"};
        Statement columns(db, "SELECT name, lower(type), pk FROM pragma_table_info('prefs') ORDER BY cid");
        std::string found;
        while ((rc = columns.Step()) == SQLITE_ROW)
            found += columns.Text(0) + " " + columns.Text(1) + " " + columns.Text(2) + ";";
        if (rc != SQLITE_DONE) return FailureOf(db, "reading the table's columns");
        if (found != "key text 1;type text 0;value  0;")
            return Failure{Outcome::Foreign, "the prefs table has other columns (" + found + ")"};
        return std::nullopt;
    }
    if (rc != SQLITE_DONE) return FailureOf(db, "reading the schema");
    Statement count(db, "SELECT count(*) FROM sqlite_schema");
    if (count.Step() != SQLITE_ROW) return FailureOf(db, "reading the schema");
    if (sqlite3_column_int64(count.get(), 0) != 0)
        return Failure{Outcome::Foreign, "the database holds other tables and no prefs table"};
    fresh = true;
    return std::nullopt;
}

// Looks at the file's header before SQLite does: SQLite would reset a -wal file beside a file it
// cannot read, and that log is part of what gets moved aside. Missing and empty files are fresh.
std::optional<Failure> CheckHeader(const std::string& path) {
    std::error_code ec;
    // A device or a FIFO is no store, and SQLite would make its side files beside it (/dev/null-journal).
    fs::file_status status = fs::status(path, ec);
    if (!ec && fs::exists(status) && !fs::is_regular_file(status) && !fs::is_directory(status))
        return Failure{Outcome::Foreign, "not a regular file"};
    uintmax_t size = fs::file_size(path, ec);
    if (ec || size == 0) return std::nullopt;
    static constexpr char MAGIC[] = "SQLite format 3";  // with its terminating zero: 16 bytes
    char header[sizeof MAGIC] = {};
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return std::nullopt;  // SQLite will say why
    size_t n = std::fread(header, 1, sizeof header, file);
    std::fclose(file);
    if (n != sizeof header || std::memcmp(header, MAGIC, sizeof MAGIC) != 0)
        return Failure{Outcome::Foreign, "not a database file"};
    if (size < 100) return Failure{Outcome::Damaged, "a database header with nothing after it"};
    return std::nullopt;
}

// A file that exists but may not be written (a read-only mount, a file without write permission).
bool IsReadOnlyFile(const std::string& path) {
    std::error_code ec;
    if (!fs::exists(path, ec)) return false;
    std::FILE* file = std::fopen(path.c_str(), "r+b");
    if (file) std::fclose(file);
    return file == nullptr && (errno == EACCES || errno == EROFS);
}

// A read-only connection cannot make the WAL's side files. A store closed cleanly has none, and is
// then read as an immutable file; one with a log left beside it needs SQLite's usual read path.
int OpenReadOnly(const std::string& path, sqlite3** db) {
    std::error_code ec;
    if (fs::exists(path + "-wal", ec) && fs::file_size(path + "-wal", ec) > 0)
        return sqlite3_open_v2(path.c_str(), db, SQLITE_OPEN_READONLY, nullptr);
    std::string uri = "file:";
    for (unsigned char c : fs::absolute(path, ec).string()) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            uri += static_cast<char>(c);
        } else {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            uri += escaped;
        }
    }
    uri += "?immutable=1";
    return sqlite3_open_v2(uri.c_str(), db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
}

// Moves a damaged file and its side files to "<path>.damaged-YYYY-MM-DD-HHMMSS" (with "-2", "-3"...
// when that name is taken). Returns the new name, or empty with error set.
std::string MoveAside(const std::string& path, std::string& error) {
    DateTime now = clock::Current().Now();
    char stamp[40];
    std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02d-%02d%02d%02d", now.year, now.month, now.day, now.hour,
                  now.minute, now.second);
    const std::string base = path + ".damaged-" + stamp;
    std::string target = base;
    std::error_code ec;
    for (int n = 2; fs::exists(fs::symlink_status(target, ec)); ++n) target = base + "-" + std::to_string(n);
    fs::rename(path, target, ec);
    if (ec) {
        error = "could not move it to " + target + ": " + ec.message();
        return {};
    }
    for (const char* suffix : SIDE_FILES) {
        if (!fs::exists(fs::symlink_status(path + suffix, ec))) continue;
        fs::rename(path + suffix, target + suffix, ec);
        if (ec) {
            error = "could not move " + path + suffix + " to " + target + suffix + ": " + ec.message();
            return {};
        }
    }
    return target;
}
}  // namespace

// Opens and checks a file in steps; each step finishes its statements before the next begins. On
// any failure the connection is closed again, so the file can be moved.
struct SqlitePrefsOpener {
    static std::unique_ptr<SqlitePrefs> Attempt(const std::string& path, const SqlitePrefs::Options& options,
                                                Failure& failure) {
        if (auto header = CheckHeader(path)) return Fail(*header, failure);
        sqlite3* db = nullptr;
        const bool readOnly = options.readOnly || IsReadOnlyFile(path);
        int rc = readOnly ? OpenReadOnly(path, &db)
                          : sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        if (rc != SQLITE_OK) {
            failure = {Outcome::Unusable, std::string("opening: ") + (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc))};
            sqlite3_close(db);
            return nullptr;
        }
        std::unique_ptr<SqlitePrefs> store(new SqlitePrefs(db, path));
        store->readOnly_ = readOnly;
        sqlite3_extended_result_codes(db, 1);
        sqlite3_busy_timeout(db, options.busyTimeoutMs);
        // Set before the first read: the lock that read takes is then kept until the store closes.
        if (!Exec(db, "PRAGMA locking_mode = EXCLUSIVE"))
            return Fail(FailureOf(db, "setting the locking mode"), failure);
        bool fresh = false;
        std::optional<Failure> problem = CheckIntegrity(db);
        if (!problem) problem = CheckShape(db, fresh);
        // A read-only file is read as it is: no journal mode to set, no table to create.
        if (!problem && !readOnly) problem = Configure(db, path, options);
        if (!problem && fresh && !readOnly && !Exec(db, SCHEMA)) problem = FailureOf(db, "creating the table");
        PrefTable loaded;
        if (!problem && !fresh) problem = Load(db, path, loaded);
        store->committed_ = MemoryPrefs(std::move(loaded));
        if (!problem) problem = Prepare(*store);
        if (problem) return Fail(*problem, failure);
        return store;
    }

    static std::unique_ptr<SqlitePrefs> Fail(const Failure& problem, Failure& failure) {
        failure = problem;
        return nullptr;
    }

    static std::optional<Failure> CheckIntegrity(sqlite3* db) {
        Statement check(db, "PRAGMA integrity_check(8)");
        std::string problems;
        int rc;
        while ((rc = check.Step()) == SQLITE_ROW)
            if (std::string line = check.Text(0); line != "ok") problems += (problems.empty() ? "" : "; ") + line;
        if (rc != SQLITE_DONE) return FailureOf(db, "integrity check");
        if (!problems.empty()) return Failure{Outcome::Damaged, "integrity check: " + problems};
        return std::nullopt;
    }

    static std::optional<Failure> Configure(sqlite3* db, const std::string& path, const SqlitePrefs::Options& options) {
        {
            Statement mode(db, "PRAGMA journal_mode = WAL");
            if (mode.Step() != SQLITE_ROW) return FailureOf(db, "setting the journal mode");
            if (mode.Text(0) != "wal")
                Log("preferences: " + path + " runs in journal mode " + mode.Text(0) + " (no WAL on this file system)");
        }
        if (!Exec(db, "PRAGMA synchronous = FULL")) return FailureOf(db, "setting synchronous");
        if (options.maxPageCount > 0) {
            std::string cap = "PRAGMA max_page_count = " + std::to_string(options.maxPageCount);
            if (!Exec(db, cap.c_str())) return FailureOf(db, "setting the page cap");
        }
        return std::nullopt;
    }

    static std::optional<Failure> Load(sqlite3* db, const std::string& path, PrefTable& values) {
        Statement rows(db, "SELECT key, type, value FROM prefs");
        int rc;
        while ((rc = rows.Step()) == SQLITE_ROW) {
            std::string key = rows.Text(0);
            std::string problem;
            std::optional<PrefValue> value;
            if (sqlite3_column_type(rows.get(), 0) != SQLITE_TEXT)
                problem = std::string("key stored as ") + StorageName(sqlite3_column_type(rows.get(), 0));
            else
                value = ReadValue(rows, problem);
            if (value)
                values.emplace(std::move(key), std::move(*value));
            else
                LogErrorOnce("preferences: key " + QuoteKey(key) + " in " + path + " holds a bad value (" + problem +
                             "); it reads as absent until it is written again");
        }
        if (rc != SQLITE_DONE) return FailureOf(db, "reading the values");
        return std::nullopt;
    }

    static std::optional<Failure> Prepare(SqlitePrefs& store) {
        auto prepare = [&store](const char* sql, sqlite3_stmt*& out) {
            return sqlite3_prepare_v3(store.db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &out, nullptr) == SQLITE_OK;
        };
        if (!prepare("INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) "
                     "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value",
                     store.upsert_) ||
            !prepare("DELETE FROM prefs WHERE key = ?1", store.remove_) ||
            !prepare("DELETE FROM prefs", store.removeAll_))
            return FailureOf(store.db_, "preparing the statements");
        return std::nullopt;
    }
};

std::unique_ptr<SqlitePrefs> SqlitePrefs::Open(const std::string& path, const Options& options) {
    std::error_code ec;
    fs::path folder = fs::path(path).parent_path();
    if (!folder.empty()) fs::create_directories(folder, ec);
    Failure failure;
    std::unique_ptr<SqlitePrefs> store = SqlitePrefsOpener::Attempt(path, options, failure);
    if (store) {
        if (store->readOnly_)
            Log("preferences: " + path + " is read-only; its values are read, writes fail");
        else
            Committed();  // a new file, or a log replayed into the file
        return store;
    }
    if (failure.outcome == Outcome::Foreign && !options.setAsideForeignFiles) {
        std::string why = path + " is not a preferences store (" + failure.reason + "); it is left as it is";
        LogError("preferences: " + why);
        if (options.refusal) *options.refusal = why;
        return nullptr;
    }
    if (failure.outcome == Outcome::Damaged || failure.outcome == Outcome::Foreign) {
        std::string error;
        std::string moved = MoveAside(path, error);
        if (moved.empty()) {
            LogError("preferences: " + path + " is damaged (" + failure.reason + ") and " + error);
            return nullptr;
        }
        LogError("preferences: " + path + " was damaged (" + failure.reason + "); moved it to " + moved +
                 " and started a fresh store");
        store = SqlitePrefsOpener::Attempt(path, options, failure);
        if (store) {
            store->movedAside_ = moved;
            Committed();
            return store;
        }
    }
    LogError("preferences: cannot open " + path + " (" + failure.reason + ")");
    return nullptr;
}

SqlitePrefs::SqlitePrefs(sqlite3* db, std::string path) : db_(db), path_(std::move(path)) {}

SqlitePrefs::~SqlitePrefs() {
    sqlite3_finalize(upsert_);
    sqlite3_finalize(remove_);
    sqlite3_finalize(removeAll_);
    sqlite3_close(db_);
}

const PrefValue* SqlitePrefs::Find(std::string_view key) const {
    return committed_.Find(key);
}

void SqlitePrefs::BindUpsert(std::string_view key, const PrefValue& value) {
    sqlite3_bind_text64(upsert_, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
    sqlite3_bind_text(upsert_, 2, TypeName(TypeOf(value)).data(), -1, SQLITE_STATIC);
    switch (TypeOf(value)) {
        case PrefType::Int: sqlite3_bind_int64(upsert_, 3, std::get<int>(value)); break;
        case PrefType::Float: sqlite3_bind_double(upsert_, 3, std::get<float>(value)); break;
        case PrefType::String: {
            const std::string& text = std::get<std::string>(value);
            sqlite3_bind_text64(upsert_, 3, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
            break;
        }
    }
}

bool SqlitePrefs::Step(sqlite3_stmt* statement, std::string& error) {
    int rc = sqlite3_step(statement);
    if (rc != SQLITE_DONE) error = sqlite3_errmsg(db_);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    // A failed statement in autocommit mode is rolled back by SQLite; this only guards against a
    // transaction left open, which would hold every later write back from the file.
    if (!sqlite3_get_autocommit(db_)) Exec(db_, "ROLLBACK");
    return rc == SQLITE_DONE;
}

bool SqlitePrefs::Set(std::string_view key, const PrefValue& value) {
    // SQLite would store NaN as NULL, which could never be read back as the value the view holds.
    if (const float* f = std::get_if<float>(&value); f && std::isnan(*f)) {
        LogErrorOnce("preferences: key " + QuoteKey(key) + ": NaN cannot be stored; the key keeps its value");
        return false;
    }
    BindUpsert(key, value);
    std::string error;
    if (!Step(upsert_, error)) {
        LogErrorOnce("preferences: could not store key " + QuoteKey(key) + " in " + path_ + " (" + error +
                     "); it keeps its previous value");
        return false;
    }
    Committed();
    return committed_.Set(key, value);
}

bool SqlitePrefs::SetAll(const std::vector<std::pair<std::string, PrefValue>>& values) {
    for (const auto& [key, value] : values)
        if (const float* f = std::get_if<float>(&value); f && std::isnan(*f)) {
            LogErrorOnce("preferences: key " + QuoteKey(key) + ": NaN cannot be stored; none of its " +
                         std::to_string(values.size()) + " values are stored");
            return false;
        }
    auto fail = [&](const std::string& what) {
        std::string why = sqlite3_errmsg(db_);
        if (!sqlite3_get_autocommit(db_)) Exec(db_, "ROLLBACK");
        LogErrorOnce("preferences: could not store " + std::to_string(values.size()) + " values together in " + path_ +
                     " (" + what + ": " + why + "); every key keeps its previous value");
        return false;
    };
    if (!Exec(db_, "BEGIN IMMEDIATE")) return fail("beginning");
    for (const auto& [key, value] : values) {
        BindUpsert(key, value);
        int rc = sqlite3_step(upsert_);
        sqlite3_reset(upsert_);
        sqlite3_clear_bindings(upsert_);
        if (rc != SQLITE_DONE) return fail("key " + QuoteKey(key));
    }
    if (!Exec(db_, "COMMIT")) return fail("committing");
    for (const auto& [key, value] : values) committed_.Set(key, value);
    Committed();
    return true;
}

bool SqlitePrefs::Delete(std::string_view key) {
    sqlite3_bind_text64(remove_, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
    std::string error;
    if (!Step(remove_, error)) {
        LogErrorOnce("preferences: could not delete key " + QuoteKey(key) + " in " + path_ + " (" + error +
                     "); it keeps its value");
        return false;
    }
    Committed();
    return committed_.Delete(key);
}

bool SqlitePrefs::DeleteAll() {
    std::string error;
    if (!Step(removeAll_, error)) {
        LogErrorOnce("preferences: could not delete all keys in " + path_ + " (" + error + "); every key is kept");
        return false;
    }
    Committed();
    return committed_.DeleteAll();
}

}  // namespace eng
