#pragma once
// The preferences file: an SQLite database with one table, prefs (key, type, value). Every write is
// one statement in its own transaction, in WAL mode with synchronous=FULL, so a write that returned
// true survives a kill of the process (and a power cut). The whole table is read into memory at open
// and reads come from there; the view changes only after a write has committed, and the connection
// holds the file's lock for its whole life, so no other process can change the file under the view.
//
// At open the file is checked (integrity_check, the table's shape, a file that is no database at
// all). A damaged file is moved aside with the date and time in its name (its -wal, -shm and -journal
// files with it), a fresh store starts, and the log says so. A row that holds a value the game could
// not have written (a text in an int row, an int beyond 32 bits) reads as absent and is logged once;
// it stays in the file until the key is written again.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/store/IPrefsBackend.h"
#include "engine/store/MemoryPrefs.h"

struct sqlite3;
struct sqlite3_stmt;

namespace eng {

class SqlitePrefs : public IPrefsBackend {
public:
    struct Options {
        /// Cap on the database's size in pages (0: none). Writes past it fail as on a full disk: a
        /// runaway writer cannot fill the device.
        int64_t maxPageCount = 0;
        /// How long open waits for another process that holds the file before giving up.
        int busyTimeoutMs = 500;
        /// Open the file for reading only: values are read, every write fails (and is logged).
        /// Files the process may not write are opened this way anyway.
        bool readOnly = false;
        /// A file that was never a store (a text file, another program's database) is moved aside
        /// like a damaged one when true (the game's own store file); when false it is left as it is
        /// and Open fails, with the reason in *refusal (a file the user named).
        bool setAsideForeignFiles = true;
        std::string* refusal = nullptr;
    };

    /// Opens the file at path, creating it (and its folder) when missing; a damaged file is moved
    /// aside first. Returns nullptr when the file cannot be used at all (the reason is logged), for
    /// instance when another running program holds it: such a file is left untouched.
    static std::unique_ptr<SqlitePrefs> Open(const std::string& path, const Options& options);
    static std::unique_ptr<SqlitePrefs> Open(const std::string& path) { return Open(path, Options()); }
    ~SqlitePrefs() override;
    SqlitePrefs(const SqlitePrefs&) = delete;
    SqlitePrefs& operator=(const SqlitePrefs&) = delete;

    const PrefValue* Find(std::string_view key) const override;
    bool Set(std::string_view key, const PrefValue& value) override;
    bool Delete(std::string_view key) override;
    bool DeleteAll() override;
    /// One transaction: every value is in the file, or none is and the view is as it was.
    bool SetAll(const std::vector<std::pair<std::string, PrefValue>>& values) override;

    /// The file's path.
    const std::string& path() const { return path_; }
    /// Where a damaged file was moved when this store opened, or empty when it was sound.
    const std::string& movedAside() const { return movedAside_; }
    /// True when the file was opened for reading only.
    bool readOnly() const { return readOnly_; }

private:
    SqlitePrefs(sqlite3* db, std::string path);
    /// Runs a prepared write and resets it; on failure sets error to SQLite's message.
    bool Step(sqlite3_stmt* statement, std::string& error);
    /// Binds a key and its value to the upsert statement.
    void BindUpsert(std::string_view key, const PrefValue& value);

    sqlite3* db_;
    std::string path_;
    std::string movedAside_;
    bool readOnly_ = false;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* remove_ = nullptr;
    sqlite3_stmt* removeAll_ = nullptr;
    MemoryPrefs committed_;  // what the file holds: updated only after a write succeeded

    friend struct SqlitePrefsOpener;
};

}  // namespace eng
