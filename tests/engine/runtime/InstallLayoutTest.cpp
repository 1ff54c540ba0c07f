// An installed binary finds its resources from its own folder, whatever the prefix.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/runtime/InstallLayout.h"
#include "tests/support/LogCapture.h"

namespace {

namespace fs = std::filesystem;

TEST(InstallLayout, RootsAreTheShareFoldersBesideTheBinary) {
    struct Case {
        const char* name;
        bool assets, generated;
        int roots;
    };
    const Case cases[] = {
        {"full install", true, true, 2},
        {"no generated assets", true, false, 1},
        {"generated only is no install", false, true, 0},
        {"a build folder", false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::ScopedTempDir prefix("install");
        fs::create_directories(prefix.path / "bin");
        const fs::path share = prefix.path / "share" / "somegame";
        if (c.assets) fs::create_directories(share / "assets");
        if (c.generated) fs::create_directories(share / "generated-assets");
        auto roots = engine::InstalledAssetRoots(prefix.path / "bin", "somegame");
        ASSERT_EQ(static_cast<int>(roots.size()), c.roots);
        if (c.roots == 0) continue;
        // Generated first: it may hold a newer copy of what the sources ship.
        if (c.generated) {
            EXPECT_TRUE(fs::equivalent(roots.front(), share / "generated-assets"));
        }
        EXPECT_TRUE(fs::equivalent(roots.back(), share / "assets"));
        EXPECT_EQ(roots.back(), roots.back().lexically_normal());
    }
    EXPECT_TRUE(engine::InstalledAssetRoots({}, "somegame").empty());
    EXPECT_TRUE(engine::InstalledAssetRoots("/usr/bin", "").empty());  // a host without a name has no install
}

TEST(InstallLayout, TheBinaryDirectoryIsThisProcesssFolder) {
    fs::path dir = engine::BinaryDirectory();
    ASSERT_FALSE(dir.empty());
    EXPECT_TRUE(fs::equivalent(dir, fs::read_symlink("/proc/self/exe").parent_path()));
}

}  // namespace
