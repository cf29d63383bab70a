// The file backend's promises: damaged files are set aside and replaced by a working store, bad
// rows never crash a read, a failed write changes nothing the game can see, and a file held by
// another running program is left alone.

#include "engine/store/SqlitePrefs.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <fstream>

#include "engine/core/Clock.h"
#include "tests/engine/store/StoreTestSupport.h"

using eng::PrefValue;
using eng::SqlitePrefs;
using ::testing::ElementsAre;

namespace {

// Reads in binary so that the bytes compare exactly. A file that cannot be opened gives an empty
// string, not an error.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stream is a temporary, so it is flushed and closed when the statement ends, before a caller
// goes on to open the file.
void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Runs SQL on a file with a plain connection, as another tool would.
void RunSql(const std::string& path, const std::string& sql) {
    // Call this with no store open on the path, since an open store keeps other connections out.
    // The error text is allocated by SQLite and must be released with sqlite3_free, which accepts
    // null.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

// Gives -1 both for a missing key and for a value of another type, so tests using it store other
// numbers.
int IntOf(const SqlitePrefs& store, std::string_view key) {
    const PrefValue* v = store.Find(key);
    return v && std::holds_alternative<int>(*v) ? std::get<int>(*v) : -1;
}

class SqlitePrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The name of a moved file contains the time, so a fixed clock lets the tests expect it in
        // full.
        eng::clock::Install(std::make_unique<eng::FixedClock>(eng::DateTime{2026, 12, 22, 21, 45, 0}));
    }
    void TearDown() override { eng::clock::Install(nullptr); }

    test::ScratchFolder folder;
    // Initialised from folder, so it must stay declared after it.
    std::string path = folder.File("prefs.db");
};

// A store with enough rows to fill many pages, closed cleanly.
void WriteManyRows(const std::string& path) {
    // The values alone come to 30,000 bytes, so a file cut in half still has its header but has
    // lost pages. The store closes when it goes out of scope, which callers rely on before they
    // resize the file.
    auto store = SqlitePrefs::Open(path);
    ASSERT_TRUE(store);
    for (int i = 0; i < 300; ++i) ASSERT_TRUE(store->Set("Stats_" + std::to_string(i), std::string(100, 'x')));
}

TEST_F(SqlitePrefsTest, DamagedFilesAreMovedAsideAndAFreshStoreStarts) {
    // Each case builds a broken or foreign file at the given path. The name appears in the trace
    // when a check fails.
    struct Case {
        const char* name;
        std::function<void(const std::string&)> damage;
    };
    const Case cases[] = {
        {"garbage bytes",
         [](const std::string& p) {
             // SQLite finds a log by its name beside the database, so a leftover one has to move
             // along with the damaged file and not stay next to the fresh store.
             WriteFile(p, std::string(5000, '\x5a'));
             WriteFile(p + "-wal", "leftover log");
         }},
        {"truncated file",
         [](const std::string& p) {
             WriteManyRows(p);
             std::filesystem::resize_file(p, std::filesystem::file_size(p) / 2);
         }},
        {"a prefs table of another shape",
         [](const std::string& p) { RunSql(p, "CREATE TABLE prefs (name TEXT, value INTEGER)"); }},
        {"another program's database",
         [](const std::string& p) { RunSql(p, "CREATE TABLE scores (who TEXT); INSERT INTO scores VALUES ('x')"); }},
        {"a prefs view", [](const std::string& p) { RunSql(p, "CREATE VIEW prefs AS SELECT 1 AS key"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A folder for each case keeps the expected name free. With the clock standing still, a
        // second damaged file in a shared folder would get a "-2" ending.
        test::ScratchFolder scratch;
        const std::string file = scratch.File("prefs.db");
        c.damage(file);
        // Taken before Open, which moves the file, so that the moved copy can be compared byte for
        // byte.
        const std::string damagedBytes = ReadFile(file);
        const bool hadWal = std::filesystem::exists(file + "-wal");

        test::ErrorLines errors;
        auto store = SqlitePrefs::Open(file);
        ASSERT_TRUE(store);
        // The fixed time 2026-12-22 21:45:00 becomes 2026-12-22-214500 in the name.
        const std::string moved = file + ".damaged-2026-12-22-214500";
        EXPECT_EQ(store->movedAside(), moved);
        EXPECT_EQ(ReadFile(moved), damagedBytes);
        if (hadWal) {
            EXPECT_EQ(ReadFile(moved + "-wal"), "leftover log");
        }
        EXPECT_EQ(errors.Count({file, "was damaged", moved, "fresh store"}), 1u);

        // The truncated case had written this key, so finding nothing shows that the replacement
        // starts empty.
        EXPECT_EQ(store->Find("Stats_1"), nullptr);
        ASSERT_TRUE(store->Set("Coin", 30));
        // Let go of the store before reopening. The assignment alone would run Open first, while
        // the old store still held the file.
        store.reset();
        store = SqlitePrefs::Open(file);
        ASSERT_TRUE(store);
        EXPECT_EQ(store->movedAside(), "");
        EXPECT_EQ(IntOf(*store, "Coin"), 30);
    }
}

TEST_F(SqlitePrefsTest, ASecondDamageInTheSameSecondDoesNotOverwriteTheFirst) {
    WriteFile(path, "first damaged file, long enough to not be a database header at all....................");
    // Moves the first file aside and creates a fresh store, which closes at the end of the
    // statement. The next line then overwrites that store with new garbage, while the clock still
    // shows the same second.
    ASSERT_TRUE(SqlitePrefs::Open(path));
    WriteFile(path, "second damaged file, long enough to not be a database header at all...................");
    auto store = SqlitePrefs::Open(path);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->movedAside(), path + ".damaged-2026-12-22-214500-2");
    EXPECT_EQ(ReadFile(path + ".damaged-2026-12-22-214500").substr(0, 5), "first");
    EXPECT_EQ(ReadFile(path + ".damaged-2026-12-22-214500-2").substr(0, 6), "second");
}

TEST_F(SqlitePrefsTest, AnEmptyFileIsAFreshStoreNotADamagedOne) {
    // SQLite treats a file of zero bytes as a new, empty database, so there is nothing to set
    // aside.
    WriteFile(path, "");
    auto store = SqlitePrefs::Open(path);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->movedAside(), "");
    EXPECT_TRUE(store->Set("Coin", 1));
}

TEST_F(SqlitePrefsTest, BadStoredValuesReadAsAbsentAndAreLoggedWithoutLosingTheRest) {
    // Opened only to create the table. The store closes again at once, so RunSql can write to the
    // file.
    ASSERT_TRUE(SqlitePrefs::Open(path));
    // Each row gives a key, a type name and a value. 1099511627776 is 2 to the power of 40, too
    // wide for a 32-bit int, and 1e300 is far above the largest float, about 3.4e38. The integer 3
    // in a float row is the one mismatch that is accepted, and it reads as 3.0f.
    RunSql(path,
           "INSERT INTO prefs VALUES ('good', 'int', 5), ('floatFromInteger', 'float', 3), "
           "('textInInt', 'int', 'abc'), ('wide', 'int', 1099511627776), ('unknown', 'bool', 1), "
           "('null', 'float', NULL), ('huge', 'float', 1e300), ('bytes', 'string', x'00ff')");
    test::ErrorLines errors;
    auto store = SqlitePrefs::Open(path);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->movedAside(), "");
    EXPECT_EQ(IntOf(*store, "good"), 5);
    ASSERT_NE(store->Find("floatFromInteger"), nullptr);
    EXPECT_EQ(std::get<float>(*store->Find("floatFromInteger")), 3.0f);
    for (const char* bad : {"textInInt", "wide", "unknown", "null", "huge", "bytes"}) {
        EXPECT_EQ(store->Find(bad), nullptr) << bad;
        // The key is matched with its quotes, so that a short word such as null cannot match by
        // chance in another key's line.
        EXPECT_EQ(errors.Count({std::string("\"") + bad + "\"", "bad value"}), 1u) << bad;
    }
    // Writing a bad key again replaces the bad row.
    ASSERT_TRUE(store->Set("textInInt", 7));
    store.reset();
    store = SqlitePrefs::Open(path);
    EXPECT_EQ(IntOf(*store, "textInInt"), 7);
}

TEST_F(SqlitePrefsTest, AFailedWriteLeavesTheViewAndTheFileAsTheyWere) {
    // A page cap makes the disk "full" for large values while small writes still fit.
    SqlitePrefs::Options capped;
    // At SQLite's default page size of 4096 bytes, 8 pages hold 32,768 bytes: enough for the table
    // and small values, far too little for the 200,000 bytes below.
    capped.maxPageCount = 8;
    auto store = SqlitePrefs::Open(path, capped);
    ASSERT_TRUE(store);
    ASSERT_TRUE(store->Set("Coin", 30));
    const std::string huge(200000, 'x');
    test::ErrorLines errors;
    // One failed write replaces an existing key and the other adds a new one, so the first must
    // keep its 30 and the second must stay absent.
    EXPECT_FALSE(store->Set("Coin", huge));
    EXPECT_FALSE(store->Set("Skin0", huge));
    EXPECT_EQ(IntOf(*store, "Coin"), 30);
    EXPECT_EQ(store->Find("Skin0"), nullptr);
    EXPECT_EQ(errors.Count({"\"Coin\"", "could not store", "full"}), 1u);
    EXPECT_EQ(errors.Count({"\"Skin0\"", "could not store"}), 1u);
    // Nothing is left half-done: the next small write commits.
    EXPECT_TRUE(store->Set("Gem", 2));
    store.reset();
    store = SqlitePrefs::Open(path);
    EXPECT_EQ(IntOf(*store, "Coin"), 30);
    EXPECT_EQ(IntOf(*store, "Gem"), 2);
    EXPECT_EQ(store->Find("Skin0"), nullptr);
}

// SQLite stores a NaN bound as a double as NULL, and a NULL in a float row reads as a bad value.
// Letting it through would therefore lose the key at the next open.
TEST_F(SqlitePrefsTest, NaNIsRefusedSoTheFileNeverHoldsANull) {
    auto store = SqlitePrefs::Open(path);
    ASSERT_TRUE(store->Set("IQ", 85.0f));
    EXPECT_FALSE(store->Set("IQ", NAN));
    store.reset();
    store = SqlitePrefs::Open(path);
    ASSERT_NE(store->Find("IQ"), nullptr);
    EXPECT_EQ(std::get<float>(*store->Find("IQ")), 85.0f);
}

TEST_F(SqlitePrefsTest, AFileHeldByAnotherStoreIsLeftUntouched) {
    ASSERT_TRUE(SqlitePrefs::Open(path)->Set("Coin", 30));
    // The owner only reads at open: that alone must keep others out.
    auto owner = SqlitePrefs::Open(path);
    ASSERT_TRUE(owner);
    SqlitePrefs::Options impatient;
    // Keeps the wait for the owner's lock short, as this open is meant to fail.
    impatient.busyTimeoutMs = 20;
    test::ErrorLines errors;
    EXPECT_EQ(SqlitePrefs::Open(path, impatient), nullptr);
    EXPECT_EQ(errors.Count({"cannot open", path}), 1u);
    // A file in use must not be taken for a damaged one, or it would be moved away from under its
    // owner.
    EXPECT_EQ(errors.Count({"damaged"}), 0u);
    // The full list of names shows that the failed open left no moved copy or other new file
    // behind.
    EXPECT_THAT(folder.Names(), ElementsAre("prefs.db", "prefs.db-wal"));
    // The owner still writes, and its data is all there once it lets go.
    ASSERT_TRUE(owner->Set("Gem", 2));
    owner.reset();
    auto next = SqlitePrefs::Open(path);
    ASSERT_TRUE(next);
    EXPECT_EQ(IntOf(*next, "Coin"), 30);
    EXPECT_EQ(IntOf(*next, "Gem"), 2);
}

TEST_F(SqlitePrefsTest, AFileThatWasNeverAStoreIsRefusedAndLeftAsItIsWhenTheUserNamedIt) {
    struct Case {
        const char* name;
        std::function<void(const std::string&)> make;
    };
    // The two database cases are also in the damaged files test, where the default options move
    // them aside. Here setAsideForeignFiles is false, and the same files must be refused.
    const Case cases[] = {
        {"a text file", [](const std::string& p) { WriteFile(p, "# Notes\nshort"); }},
        {"another program's database",
         [](const std::string& p) { RunSql(p, "CREATE TABLE scores (who TEXT); INSERT INTO scores VALUES ('x')"); }},
        {"a prefs table of another shape",
         [](const std::string& p) { RunSql(p, "CREATE TABLE prefs (name TEXT, value INTEGER)"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::ScratchFolder scratch;
        const std::string file = scratch.File("notes.md");
        c.make(file);
        const std::string bytes = ReadFile(file);
        SqlitePrefs::Options named;
        named.setAsideForeignFiles = false;
        std::string refusal;
        // Open reports the reason through this pointer, so the string has to outlive the call.
        named.refusal = &refusal;
        test::ErrorLines errors;
        EXPECT_EQ(SqlitePrefs::Open(file, named), nullptr);
        EXPECT_THAT(refusal, ::testing::HasSubstr(file + " is not a preferences store"));
        EXPECT_EQ(ReadFile(file), bytes);
        // Unchanged bytes are not enough: the refused open must not leave a log or a moved copy
        // beside the user's file either.
        EXPECT_THAT(scratch.Names(), ElementsAre("notes.md"));
    }
    // A store of ours that broke is still set aside, named or not.
    WriteManyRows(path);
    std::filesystem::resize_file(path, std::filesystem::file_size(path) / 2);
    SqlitePrefs::Options named;
    named.setAsideForeignFiles = false;
    auto store = SqlitePrefs::Open(path, named);
    ASSERT_TRUE(store);
    EXPECT_NE(store->movedAside(), "");
}

TEST_F(SqlitePrefsTest, AReadOnlyStoreIsReadAndRefusesWrites) {
    {
        auto store = SqlitePrefs::Open(path);
        ASSERT_TRUE(store->Set("Coin", 30));
    }
    SqlitePrefs::Options readOnly;
    readOnly.readOnly = true;
    test::ErrorLines errors;
    auto store = SqlitePrefs::Open(path, readOnly);
    ASSERT_TRUE(store);
    EXPECT_TRUE(store->readOnly());
    EXPECT_EQ(IntOf(*store, "Coin"), 30);
    EXPECT_FALSE(store->Set("Coin", 31));
    EXPECT_EQ(IntOf(*store, "Coin"), 30);
    // The word readonly comes from SQLite's own message for a write to a read-only database.
    EXPECT_EQ(errors.Count({"\"Coin\"", "could not store", "readonly"}), 1u);
}

TEST_F(SqlitePrefsTest, AMissingFolderIsCreated) {
    // Neither a nor b exists yet, so more than one level has to be created.
    const std::string nested = folder.File("a/b/prefs.db");
    auto store = SqlitePrefs::Open(nested);
    ASSERT_TRUE(store);
    EXPECT_TRUE(store->Set("Coin", 1));
    EXPECT_TRUE(std::filesystem::exists(nested));
}

}  // namespace
