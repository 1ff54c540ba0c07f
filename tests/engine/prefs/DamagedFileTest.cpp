// A store file that cannot be used is moved aside and a fresh store starts.
#include <gtest/gtest.h>

#include <functional>

#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/Sqlite.h"
#include "tests/engine/prefs/PrefsTestSupport.h"

namespace {

namespace fs = std::filesystem;
using engine::LogLevel;
using engine::PreferenceStore;
using prefstest::LogCapture;
using prefstest::ReadFile;
using prefstest::TempDir;
using prefstest::WriteFile;

// Creates the file if it isn't there, or opens an existing one, and runs every statement in `sql`.
// The connection is local, so it is gone before a caller opens a store on the same file. An ASSERT
// here returns only from this helper: the calling test records the failure and carries on.
void MakeDatabase(const fs::path& file, const std::string& sql) {
    engine::sqlite::Connection db;
    ASSERT_TRUE(db.Open(file).Ok());
    auto s = db.Exec(sql);
    ASSERT_TRUE(s.Ok()) << s.message;
}

// A real store with enough entries to fill several pages, then its table's
// root page overwritten: the header is fine, the content is not.
void MakeCorruptStore(const fs::path& file) {
    {
        // A store is given the directory, not the file, so `file` must carry the name the store
        // uses itself. The inner scope ends the store before the bytes are read and altered.
        PreferenceStore store(file.parent_path());
        for (int i = 0; i < 200; ++i)
            store.SetString("key" + std::to_string(i), std::string(100, 'v'));
        ASSERT_TRUE(store.Save());
    }
    std::string bytes = ReadFile(file);
    ASSERT_GT(bytes.size(), 100u);
    // SQLite keeps the page size big-endian at offsets 16 and 17 of the header: bytes 0x10 0x00
    // give 4096. The casts keep a byte of 0x80 or more from being sign-extended where char is
    // signed.
    size_t pageSize = (static_cast<unsigned char>(bytes[16]) << 8) | static_cast<unsigned char>(bytes[17]);
    // The values alone come to 200 * 100 = 20,000 bytes, so with 4096-byte pages there are at
    // least five. Fewer than three would mean that the overwrite below hits something other than
    // one page among several.
    ASSERT_GE(bytes.size(), 3 * pageSize);
    // Only the second page changes; the first, with the header and the schema, stays intact. For a
    // 4096-byte page the first byte written is 0xA5, since 4096 * 31 has a zero low byte, and that
    // is no b-tree page type SQLite knows.
    for (size_t i = pageSize; i < 2 * pageSize; ++i)
        bytes[i] = static_cast<char>(0xA5 ^ (i * 31));
    WriteFile(file, bytes);
}

// `make` receives the full path of the store file in a fresh directory and must leave a file
// there, since the test reads it back before opening the store.
struct DamageCase {
    const char* name;
    std::function<void(const fs::path& file)> make;
};

TEST(PreferenceStoreDamage, DamagedFileIsMovedAsideAndAFreshStoreStarts) {
    const DamageCase cases[] = {
        {"garbage bytes",
         [](const fs::path& f) {
             std::string junk;
             for (int i = 0; i < 5000; ++i)
                 junk += static_cast<char>(i * 7 + 3);
             WriteFile(f, junk);
         }},
        {"a text file", [](const fs::path& f) { WriteFile(f, "{\"TestCoins\": 100}\n"); }},
        {"a foreign schema",
         [](const fs::path& f) {
             // A valid database that SQLite opens without complaint, so the store can reject it
             // only by looking at what it contains.
             MakeDatabase(f,
                          "CREATE TABLE highscores (name TEXT, score INTEGER); INSERT INTO highscores VALUES "
                          "('a', 1);");
         }},
        {"a future schema version",
         [](const fs::path& f) {
             // The table has the store's own table name, so the name alone must not be enough to
             // accept the file.
             MakeDatabase(f,
                          "CREATE TABLE prefs (key TEXT PRIMARY KEY, type INTEGER, value, extra);"
                          "PRAGMA application_id = 1398231110; PRAGMA user_version = 2;");
         }},
        {"a corrupt page", MakeCorruptStore},
    };
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir tmp;
        const fs::path file = tmp.path / "prefs.sqlite3";
        c.make(file);
        // Taken before the store touches the file, to prove further down that the moved copy is
        // the same byte for byte.
        const std::string original = ReadFile(file);
        {
            // Declared before the store so that it also catches what the constructor logs.
            LogCapture log;
            PreferenceStore store(tmp.path);
            EXPECT_TRUE(store.IsPersistent());
            EXPECT_EQ(log.Count(LogLevel::Warning), 1);
            EXPECT_EQ(log.Count(LogLevel::Error), 0);
            // Matters for the corrupt page case, whose old store did hold key0: nothing of it may
            // leak into the fresh store.
            EXPECT_FALSE(store.HasKey("key0"));
            store.SetInt("TestCoins", 5);
            EXPECT_TRUE(store.Save());
        }
        EXPECT_EQ(ReadFile(tmp.path / "prefs.sqlite3.damaged-1"), original);

        LogCapture log;
        // The second open must be silent. If the fresh file were itself judged damaged, there
        // would be a warning and a damaged-2.
        PreferenceStore reopened(tmp.path);
        EXPECT_EQ(reopened.GetInt("TestCoins"), 5);
        EXPECT_TRUE(log.lines.empty());
        EXPECT_FALSE(fs::exists(tmp.path / "prefs.sqlite3.damaged-2"));
    }
}

// With damaged-1 taken, the file has to go to damaged-2; reusing the first name would destroy the
// earlier copy.
TEST(PreferenceStoreDamage, MovesToTheFirstFreeNameAndLeavesNoSideFiles) {
    TempDir tmp;
    const fs::path file = tmp.path / "prefs.sqlite3";
    WriteFile(tmp.path / "prefs.sqlite3.damaged-1", "an earlier one");
    WriteFile(file, "not a database, take two");
    // Side files of the damaged file must not stay next to the fresh one, where
    // they would be taken for the fresh file's own.
    WriteFile(tmp.path / "prefs.sqlite3-journal", "its journal");
    WriteFile(tmp.path / "prefs.sqlite3-wal", "its log");

    PreferenceStore store(tmp.path);
    EXPECT_TRUE(store.IsPersistent());
    EXPECT_EQ(ReadFile(tmp.path / "prefs.sqlite3.damaged-1"), "an earlier one");
    EXPECT_EQ(ReadFile(tmp.path / "prefs.sqlite3.damaged-2"), "not a database, take two");
    // Checked before the save below, because a save may create a journal of its own under one of
    // these names.
    EXPECT_FALSE(fs::exists(tmp.path / "prefs.sqlite3-wal"));
    EXPECT_FALSE(fs::exists(tmp.path / "prefs.sqlite3-journal"));
    store.SetString("k", "v");
    EXPECT_TRUE(store.Save());
}

TEST(PreferenceStoreDamage, ZeroLengthFileIsAnEmptyStore) {
    // Zero bytes is how SQLite sees a new database: nothing to keep, nothing moved.
    TempDir tmp;
    WriteFile(tmp.path / "prefs.sqlite3", "");
    {
        LogCapture log;
        PreferenceStore store(tmp.path);
        EXPECT_TRUE(log.lines.empty());
        EXPECT_TRUE(store.IsPersistent());
        store.SetFloat("GameSoundValue", 0.25f);
        EXPECT_TRUE(store.Save());
    }
    EXPECT_FALSE(fs::exists(tmp.path / "prefs.sqlite3.damaged-1"));
    PreferenceStore store(tmp.path);
    // 0.25 has an exact binary form, so comparing with == is sound.
    EXPECT_EQ(store.GetFloat("GameSoundValue"), 0.25f);
}

TEST(PreferenceStoreDamage, RowsOfUnknownShapeAreSkippedAndTheRestLoads) {
    TempDir tmp;
    {
        PreferenceStore store(tmp.path);
        store.SetInt("good", 1);
        ASSERT_TRUE(store.Save());
    }
    // Written behind the store's back: an int out of range, a float of the
    // wrong storage class, a string stored as a number.
    MakeDatabase(tmp.path / "prefs.sqlite3",
                 "INSERT INTO prefs VALUES ('wide', 0, 4294967296), ('real', 1, 1.5), ('num', 2, 3);");
    // The second column is the type code: 0 int, 1 float, 2 string. 4294967296 is 2^32, whose low
    // 32 bits are all zero, so a plain cast would read "wide" as 0 instead of refusing it.
    LogCapture log;
    PreferenceStore store(tmp.path);
    EXPECT_EQ(store.GetInt("good"), 1);
    EXPECT_FALSE(store.HasKey("wide"));
    EXPECT_FALSE(store.HasKey("real"));
    EXPECT_FALSE(store.HasKey("num"));
    // One warning covers all three rows, and bad rows alone do not cause the file to be moved.
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_FALSE(fs::exists(tmp.path / "prefs.sqlite3.damaged-1"));
}

}  // namespace

TEST(PreferenceStoreDamage, RowsBreakingTheTableRulesAreDroppedAloneAndTheFileIsKept) {
    TempDir tmp;
    const fs::path file = tmp.path / "prefs.sqlite3";
    {
        PreferenceStore store(tmp.path);
        store.SetInt("TestCoins", 1234);
        store.SetString("PLAYERPREFS_PLAYERDATA", "{\"leve\":7}");
        ASSERT_TRUE(store.Save());
    }
    // An outside tool that switched the rules off: unknown type codes, and (with the column's
    // NOT NULL taken away for the write) a missing value.
    MakeDatabase(file,
                 "PRAGMA ignore_check_constraints = ON;"
                 "INSERT INTO prefs VALUES ('three', 3, 5), ('minus', -1, 'x');");
    // Switching off the checks lasts only for that connection, but NOT NULL has to be edited out
    // of the stored schema text. Each step uses its own connection because SQLite keeps the schema
    // it has already parsed; a new connection reads the edited text.
    MakeDatabase(
        file,
        "PRAGMA writable_schema = ON;"
        "UPDATE sqlite_master SET sql = replace(sql, 'value NOT NULL', 'value') WHERE name = 'prefs';");
    MakeDatabase(file, "INSERT INTO prefs VALUES ('null', 0, NULL);");
    // Puts NOT NULL back, so that the table definition is no longer the odd part and only the rows
    // are bad.
    MakeDatabase(
        file,
        "PRAGMA writable_schema = ON;"
        "UPDATE sqlite_master SET sql = replace(sql, 'value)', 'value NOT NULL)') WHERE name = 'prefs';");
    {
        LogCapture log;
        PreferenceStore store(tmp.path);
        EXPECT_TRUE(store.IsPersistent());
        EXPECT_EQ(store.GetInt("TestCoins"), 1234);
        EXPECT_EQ(store.GetString("PLAYERPREFS_PLAYERDATA"), "{\"leve\":7}");
        for (const char* key : {"three", "minus", "null"})
            EXPECT_FALSE(store.HasKey(key)) << key;
        EXPECT_EQ(log.Count(LogLevel::Warning), 1);
        EXPECT_TRUE(log.Contains("ignored 3 unreadable entries")) << log.Texts(LogLevel::Warning).size();
        // A bad row's key takes a good value again.
        store.SetInt("three", 3);
        store.SetInt("TestCoins", 99);
        // The bad row for "three" came from the file, so this save must put the new value in its
        // place.
        ASSERT_TRUE(store.Save());
    }
    EXPECT_FALSE(fs::exists(tmp.path / "prefs.sqlite3.damaged-1"));
    PreferenceStore store(tmp.path);
    EXPECT_EQ(store.GetInt("three"), 3);
    EXPECT_EQ(store.GetInt("TestCoins"), 99);
}
