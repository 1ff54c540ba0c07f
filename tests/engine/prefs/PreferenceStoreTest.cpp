// Values, types and the save boundary of the preference store.
#include "engine/prefs/PreferenceStore.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <bit>
#include <cstdlib>
#include <functional>
#include <limits>
#include <optional>

#include "engine/prefs/Sqlite.h"
#include "tests/engine/prefs/PrefsTestSupport.h"

namespace {

using engine::PreferenceStore;
using prefstest::LogCapture;
using prefstest::TempDir;

// Floats are compared by bit pattern because == calls -0.0f equal to 0.0f and a NaN unequal to
// itself.
uint32_t Bits(float f) {
    return std::bit_cast<uint32_t>(f);
}

TEST(PreferenceStoreValues, EveryTypeReadsBackExactlyAfterSaveAndReopen) {
    // The first value is 0, which is also what GetInt gives for an absent key. The reads below
    // therefore pass 99 as the default, so a lost entry can't look like a stored one.
    const std::vector<std::pair<std::string, int32_t>> ints = {
        {"PLAYERPREFS_PLAYERDATA", 0},
        {"min", std::numeric_limits<int32_t>::min()},
        {"max", std::numeric_limits<int32_t>::max()},
        {"minus one", -1},
    };
    // SQLite turns a NaN bound as a REAL into NULL, so the NaN's payload bits survive only if the
    // store keeps floats in some other form.
    const std::vector<std::pair<std::string, float>> floats = {
        {"GameMusicValue", 0.1f},
        {"negative zero", -0.0f},
        {"denormal", std::numeric_limits<float>::denorm_min()},
        {"largest", std::numeric_limits<float>::max()},
        {"-inf", -std::numeric_limits<float>::infinity()},
        {"nan with payload", std::bit_cast<float>(0x7fc12345u)},
        {"630.5", 630.5f},
    };
    // Quotes and SQL text must be stored as plain data. The strings with an embedded NUL are built
    // with explicit lengths, 7 and 3, because the constructor without a length stops at the NUL.
    // The last value is 1 MiB, far more than one database page.
    const std::vector<std::pair<std::string, std::string>> strings = {
        {"", "the empty key"},
        {"Agree to the privacy policy", "Agreed"},
        {"empty value", ""},
        {"键 🦖", "暑期大礼包"},
        {"'; DROP TABLE prefs; --", "it's \"quoted\"; DELETE FROM prefs; --"},
        {std::string("nul\0key", 7), std::string("a\0b", 3)},
        {"big", std::string(1 << 20, 'x')},
    };

    TempDir tmp;
    const auto dir = tmp.path / "nested" / "data";  // created on demand
    {
        // The scope ends this store, so the reads below come from a new one that has only the file
        // to go by.
        PreferenceStore store(dir);
        for (const auto& [k, v] : ints)
            store.SetInt(k, v);
        for (const auto& [k, v] : floats)
            store.SetFloat(k, v);
        for (const auto& [k, v] : strings)
            store.SetString(k, v);
        ASSERT_TRUE(store.Save());
    }
    ASSERT_TRUE(std::filesystem::exists(dir / "prefs.sqlite3"));
    PreferenceStore store(dir);
    for (const auto& [k, v] : ints)
        EXPECT_EQ(store.GetInt(k, 99), v) << k;
    for (const auto& [k, v] : floats)
        EXPECT_EQ(Bits(store.GetFloat(k, 99.0f)), Bits(v)) << k;
    for (const auto& [k, v] : strings)
        EXPECT_EQ(store.GetString(k, "default"), v) << k;
    // Keys differing only after an embedded NUL stay apart.
    EXPECT_FALSE(store.HasKey("nul"));
}

// Each getter is tried with a default from the caller, and without one, where the result is 0 or
// an empty string.
TEST(PreferenceStoreValues, AbsentKeysGiveTheCallersDefault) {
    TempDir tmp;
    PreferenceStore store(tmp.path);
    EXPECT_FALSE(store.HasKey("TestCoins"));
    EXPECT_EQ(store.GetInt("TestCoins", -1), -1);
    EXPECT_EQ(store.GetInt("TestCoins"), 0);
    EXPECT_EQ(store.GetFloat("GameSoundValue", 0.75f), 0.75f);
    EXPECT_EQ(store.GetString("TestBrawnsTime", "none"), "none");
    EXPECT_EQ(store.GetString("TestBrawnsTime"), "");
}

// The numeric values 0, 1 and 2 become digits in the keys of the replacement test.
enum class Kind { Int, Float, String };

// ExpectOnly looks for exactly these values, so the two functions must change together.
void Put(PreferenceStore& store, const std::string& key, Kind kind) {
    switch (kind) {
        case Kind::Int:
            store.SetInt(key, 7);
            break;
        case Kind::Float:
            store.SetFloat(key, 2.5f);
            break;
        case Kind::String:
            store.SetString(key, "seven");
            break;
    }
}

// The key reads as `kind`; every other type's getter gives its default.
void ExpectOnly(const PreferenceStore& store, const std::string& key, Kind kind) {
    EXPECT_TRUE(store.HasKey(key)) << key;
    // The fallbacks -1, -1.0f and "default" differ from everything Put writes, so a getter of the
    // wrong type that returned a converted value would be noticed.
    EXPECT_EQ(store.GetInt(key, -1), kind == Kind::Int ? 7 : -1) << key;
    EXPECT_EQ(store.GetFloat(key, -1.0f), kind == Kind::Float ? 2.5f : -1.0f) << key;
    EXPECT_EQ(store.GetString(key, "default"), kind == Kind::String ? "seven" : "default") << key;
}

TEST(PreferenceStoreValues, SettingAnotherTypeReplacesValueAndType) {
    const Kind kinds[] = {Kind::Int, Kind::Float, Kind::String};
    TempDir tmp;
    std::vector<std::pair<std::string, Kind>> expected;
    {
        PreferenceStore store(tmp.path);
        for (Kind first : kinds) {
            for (Kind second : kinds) {
                // Float followed by String gives "k12". All nine pairs run, same-type ones
                // included, each under its own key.
                std::string key = "k" + std::to_string(int(first)) + std::to_string(int(second));
                Put(store, key, first);
                ASSERT_TRUE(store.Save());  // the old type is in the file, too
                Put(store, key, second);
                ExpectOnly(store, key, second);
                expected.emplace_back(key, second);
            }
        }
        // Each pair's second value is written by the next round's save; this one is needed for the
        // last pair, "k22".
        ASSERT_TRUE(store.Save());
    }
    PreferenceStore store(tmp.path);
    for (const auto& [key, kind] : expected)
        ExpectOnly(store, key, kind);
}

TEST(PreferenceStoreSave, DeletionsApplyAtOnceAndReachTheFileOnSave) {
    TempDir tmp;
    {
        PreferenceStore store(tmp.path);
        store.SetInt("a", 1);
        store.SetInt("b", 2);
        store.SetString("c", "3");
        ASSERT_TRUE(store.Save());
        store.DeleteKey("a");
        // Deleting an absent key must do no harm, and the save that follows must still succeed.
        store.DeleteKey("never there");
        EXPECT_FALSE(store.HasKey("a"));
        ASSERT_TRUE(store.Save());
    }
    {
        PreferenceStore store(tmp.path);
        EXPECT_FALSE(store.HasKey("a"));
        EXPECT_EQ(store.GetInt("b"), 2);
        // Everything goes, and what is set after DeleteAll survives the same save.
        store.DeleteAll();
        EXPECT_FALSE(store.HasKey("b"));
        store.SetInt("d", 4);
        // "c" is already in the file, so the save has to apply the clearing first and the new
        // values after it. In the other order "c" and "d" would be lost.
        store.SetString("c", "again");
        ASSERT_TRUE(store.Save());
    }
    PreferenceStore store(tmp.path);
    EXPECT_FALSE(store.HasKey("b"));
    EXPECT_EQ(store.GetInt("d"), 4);
    EXPECT_EQ(store.GetString("c"), "again");
}

TEST(PreferenceStoreSave, NothingReachesTheFileBeforeSave) {
    TempDir tmp;
    {
        PreferenceStore store(tmp.path);
        store.SetInt("TestCoins", 100);
        store.SetString("gone", "x");
        ASSERT_TRUE(store.Save());

        store.SetInt("TestCoins", 250);
        store.SetInt("unsaved", 1);
        store.DeleteKey("gone");
        EXPECT_EQ(store.GetInt("TestCoins"), 250);  // reads see the write at once
        EXPECT_TRUE(store.HasUnsavedChanges());

        // Opened while the first store is still alive, so this also needs the first one not to
        // lock out readers between saves.
        PreferenceStore other(tmp.path);  // what the file holds right now
        EXPECT_EQ(other.GetInt("TestCoins"), 100);
        EXPECT_FALSE(other.HasKey("unsaved"));
        EXPECT_TRUE(other.HasKey("gone"));
        // The first store goes away without saving, as a killed process would.
    }
    // Destroying a store with unsaved changes must discard them: the old value 100 and the deleted
    // "gone" are both still in the file.
    PreferenceStore store(tmp.path);
    EXPECT_EQ(store.GetInt("TestCoins"), 100);
    EXPECT_FALSE(store.HasKey("unsaved"));
    EXPECT_EQ(store.GetString("gone"), "x");
    EXPECT_FALSE(store.HasUnsavedChanges());
}

TEST(PreferenceStoreSave, FailedSaveKeepsTheChangesForTheNextSave) {
    TempDir tmp;
    PreferenceStore store(tmp.path);
    store.SetInt("TestCoins", 1);
    ASSERT_TRUE(store.Save());

    store.SetInt("TestCoins", 2);
    // Three pending steps are now stacked on a file holding TestCoins = 1: a set, a clearing, then
    // another set. If the failed save forgot the clearing, TestCoins would reappear at the end.
    store.DeleteAll();
    store.SetInt("TestBrawns", 9);
    {
        // Another process holding the file locked for the whole busy wait.
        engine::sqlite::Connection other;
        ASSERT_TRUE(other.Open(tmp.path / "prefs.sqlite3").Ok());
        // The transaction is never committed. It ends with the connection at the close of this
        // scope, which frees the file for the second save.
        ASSERT_TRUE(other.Exec("BEGIN EXCLUSIVE").Ok());
        LogCapture log;
        EXPECT_FALSE(store.Save());
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
        // The failed save must leave the values in memory readable as well as pending.
        EXPECT_EQ(store.GetInt("TestBrawns"), 9);
    }
    EXPECT_TRUE(store.HasUnsavedChanges());
    ASSERT_TRUE(store.Save());
    PreferenceStore reopened(tmp.path);
    EXPECT_FALSE(reopened.HasKey("TestCoins"));
    EXPECT_EQ(reopened.GetInt("TestBrawns"), 9);
}

TEST(PreferenceStoreSave, UnwritableDirectoryKeepsValuesInMemoryAndSaveFails) {
    struct Case {
        const char* name;
        std::function<std::filesystem::path(const std::filesystem::path& tmp)> make;
    };
    const Case cases[] = {
        {"below a plain file",
         [](const std::filesystem::path& tmp) {
             // A directory can't be created beneath a regular file, whoever runs the test, so this
             // case works for root too.
             prefstest::WriteFile(tmp / "plain-file", "not a directory");
             return tmp / "plain-file" / "data";
         }},
        // Permissions do not stop root, so this one only runs for other users.
        {"read-only",
         [](const std::filesystem::path& tmp) {
             std::filesystem::create_directories(tmp / "ro");
             // Read and execute without write: the directory can be entered and listed, but no
             // file can be created in it.
             std::filesystem::permissions(
                 tmp / "ro", std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
             return tmp / "ro";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The name is compared as a string_view, by its characters; comparing the bare pointers
        // would not be reliable.
        if (geteuid() == 0 && std::string_view(c.name) == "read-only") continue;
        TempDir tmp;
        LogCapture log;
        PreferenceStore store(c.make(tmp.path));
        EXPECT_FALSE(store.IsPersistent());
        EXPECT_GE(log.Count(engine::LogLevel::Error), 1);

        store.SetInt("TestLevels", 3);
        store.SetFloat("GameMusicValue", 0.5f);
        EXPECT_EQ(store.GetInt("TestLevels"), 3);
        EXPECT_EQ(store.GetFloat("GameMusicValue"), 0.5f);
        // Opening may log more than one error, so the count is taken here and the save must add
        // exactly one.
        int errors = log.Count(engine::LogLevel::Error);
        EXPECT_FALSE(store.Save());
        EXPECT_EQ(log.Count(engine::LogLevel::Error), errors + 1);
        EXPECT_EQ(store.GetInt("TestLevels"), 3);
    }
}

// Sets or clears one environment variable for the life of the guard.
class EnvVar {
public:
    // A null `value` means unset, which is different from an empty string. The old value is copied
    // before the change, because setenv may invalidate the pointer getenv returned.
    EnvVar(const char* name, const char* value) : name(name) {
        if (const char* old = std::getenv(name)) previous = old;
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    // A variable that was unset before is removed again, not left behind as empty.
    ~EnvVar() { previous ? setenv(name, previous->c_str(), 1) : unsetenv(name); }
    EnvVar(const EnvVar&) = delete;
    EnvVar& operator=(const EnvVar&) = delete;

private:
    // Only the pointer is kept, so the name must outlive the guard; string literals do.
    const char* name;
    // Empty optional: the variable was not set. An optional holding an empty string: it was set to
    // nothing.
    std::optional<std::string> previous;
};

TEST(PreferenceStoreDirectory, DefaultFollowsXdgDataHomeThenHome) {
    struct Case {
        const char* xdg;
        const char* home;
        const char* expected;
    };
    // Only an absolute XDG_DATA_HOME counts. Unset, empty or relative, it gives way to
    // .local/share below HOME, and the application name is appended in either case.
    const Case cases[] = {
        {"/srv/data", "/home/u", "/srv/data/sabrewild"},
        {nullptr, "/home/u", "/home/u/.local/share/sabrewild"},
        {"", "/home/u", "/home/u/.local/share/sabrewild"},
        {"relative/data", "/home/u", "/home/u/.local/share/sabrewild"},
    };
    for (const Case& c : cases) {
        // Both guards live for one round, so each case starts from the real environment and the
        // process gets it back even when an expectation fails.
        EnvVar xdg("XDG_DATA_HOME", c.xdg);
        EnvVar home("HOME", c.home);
        EXPECT_EQ(PreferenceStore::DefaultDataDirectory("sabrewild"), std::filesystem::path(c.expected))
            << "XDG_DATA_HOME=" << (c.xdg ? c.xdg : "(unset)");
    }
}

}  // namespace
