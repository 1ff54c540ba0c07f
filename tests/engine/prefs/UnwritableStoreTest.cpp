// A store that can be read but not written says so when it opens, not at the first save.
#include <gtest/gtest.h>

#include "engine/prefs/PreferenceStore.h"
#include "tests/engine/prefs/PrefsTestSupport.h"

namespace {

namespace fs = std::filesystem;
using engine::LogLevel;
using engine::PreferenceStore;
using prefstest::LogCapture;
using prefstest::TempDir;

TEST(PreferenceStoreWritable, AStoreThatCannotBeWrittenIsReportedAtOnceAndStillReads) {
    TempDir tmp;
    {
        PreferenceStore store(tmp.path);
        store.SetInt("TestCoins", 120);
        ASSERT_TRUE(store.Save());
        EXPECT_TRUE(store.IsWritable());
    }
    // Root writes through file modes, so the store is made unwritable another way: the rollback
    // journal's name is a symbolic link into a folder that does not exist. SQLite reads the store
    // as usual, but no transaction can create its journal, whoever runs it.
    fs::create_symlink(tmp.path / "missing" / "journal", tmp.path / "prefs.sqlite3-journal");

    LogCapture log;
    PreferenceStore store(tmp.path);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "cannot be written"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, (tmp.path / "prefs.sqlite3").string()));
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_FALSE(store.IsWritable());
    // The session goes on with what was stored.
    EXPECT_TRUE(store.IsPersistent());
    EXPECT_EQ(store.GetInt("TestCoins"), 120);
    store.SetInt("TestCoins", 130);
    EXPECT_EQ(store.GetInt("TestCoins"), 130);
    EXPECT_FALSE(store.Save());

    // Once the obstacle is gone, the next save goes through.
    fs::remove(tmp.path / "prefs.sqlite3-journal");
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(PreferenceStore(tmp.path).GetInt("TestCoins"), 130);
}

}  // namespace
