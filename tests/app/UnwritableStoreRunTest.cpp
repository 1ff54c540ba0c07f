// A run whose preference store cannot be written says so before its first frame and plays on.
#include <gtest/gtest.h>

#include "tests/support/RunGame.h"

namespace {

TEST(UnwritableStoreRun, TheWarningComesAtStartAndTheRunGoesOn) {
    auto dir = testsupport::TempDir("unwritable-store");
    auto data = dir / "data";
    auto first = testsupport::RunGame({"--headless", "--frames", "2", "--data-dir", data.string()});
    ASSERT_EQ(first.exitCode, 0) << first.output;
    // Root writes through file modes: a journal name leading into a missing folder stops every
    // commit, for root too (see the store's own tests).
    std::filesystem::create_symlink(dir / "missing" / "journal", data / "prefs.sqlite3-journal");
    auto log = dir / "log.txt";
    auto r = testsupport::RunGame(
        {"--headless", "--frames", "30", "--data-dir", data.string(), "--log-file", log.string()});
    EXPECT_EQ(r.exitCode, 0) << r.output;
    const std::string text = testsupport::ReadFile(log);
    EXPECT_NE(text.find("[0][warning] preference store " + (data / "prefs.sqlite3").string() +
                        ": cannot be written"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("Scene loaded: QPrivacyPolicy"), std::string::npos) << text;
}

}  // namespace
