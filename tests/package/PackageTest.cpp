// The Debian package as a user gets it: unpacked with dpkg-deb into a fresh
// folder, its binary runs "Main" headless from there with the source tree
// (and the build in it) hidden, and its desktop entry, icons and AppStream
// metadata pass the desktop's own validators. `make package` builds the
// package and runs this with SW_PACKAGE set to it; without it the test skips.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "engine/image/ImageDecoder.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RunGame.h"
#include "tests/support/TestPaths.h"

namespace {

namespace fs = std::filesystem;

const char* const AppId = "org.sabrewild.Sabrewild";

struct Shell {
    int exitCode = -1;
    std::string output;
};

// Runs a command line through /bin/sh, stdout and stderr together.
Shell RunShell(const std::string& command) {
    Shell result;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return result;
    std::array<char, 4096> buffer;
    size_t n;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        result.output.append(buffer.data(), n);
    int status = pclose(pipe);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

std::string Quote(const fs::path& path) {
    std::string out = "'";
    for (char c : path.string())
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

class Package : public testing::Test {
protected:
    static void SetUpTestSuite() {
        const char* deb = std::getenv("SW_PACKAGE");
        if (!deb || !*deb) return;
        debFile = fs::absolute(deb);
        root = testsupport::TempDir("package") / "root";
        fs::create_directories(root);
        unpacked = RunShell("dpkg-deb -x " + Quote(debFile) + " " + Quote(root));
    }

    void SetUp() override {
        if (debFile.empty()) GTEST_SKIP() << "SW_PACKAGE names no package (make package sets it)";
        ASSERT_EQ(unpacked.exitCode, 0) << unpacked.output;
    }

    static inline fs::path debFile;
    static inline fs::path root;
    static inline Shell unpacked;
};

TEST_F(Package, DeclaresItsDebianDependencies) {
    Shell depends = RunShell("dpkg-deb -f " + Quote(debFile) + " Depends");
    ASSERT_EQ(depends.exitCode, 0) << depends.output;
    // Found from the binary's libraries, and the ones it opens itself.
    for (const char* package : {"libsdl2-2.0-0", "libsdl2-mixer-2.0-0", "libbullet", "libsqlite3-0",
                                "libcurl4", "libegl-mesa0", "libgl1-mesa-dri", "fonts-wqy-microhei"}) {
        EXPECT_NE(depends.output.find(package), std::string::npos) << package << " in " << depends.output;
    }
    EXPECT_EQ(depends.output.find("libasan"), std::string::npos) << "a sanitizer build was packaged";
}

TEST_F(Package, RunsMainHeadlessFromTheUnpackedFolderAlone) {
    const fs::path binary = root / "usr/bin/sabrewild";
    ASSERT_TRUE(fs::is_regular_file(binary));
    const fs::path work = testsupport::TempDir("package-run");
    const fs::path shot = work / "main.png", log = work / "log.txt";
    std::string game = Quote(binary) + " --headless --frames 8 --scene Main --data-dir " +
                       Quote(work / "data") + " --log-file " + Quote(log) +
                       " --screenshot-at 8:" + Quote(shot);
    // An empty folder over the source tree, in a mount namespace of this run only, so nothing
    // the build left behind can stand in for what the package lacks.
    const fs::path source = testsupport::FixturesDir().parent_path().parent_path();
    std::string hidden = "unshare --mount --propagation private sh -c " +
                         Quote("mount -t tmpfs none " + Quote(source) + " && test ! -e " +
                               Quote(source / "assets") + " && exec " + game);
    Shell run = RunShell("SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " + hidden);
    if (run.exitCode != 0 && run.output.find("unshare") != std::string::npos) {
        // No mount namespaces here (not root): the installed roots still win over the build's.
        std::printf("note: the source tree cannot be hidden here: %s", run.output.c_str());
        run = RunShell("SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " + game);
    }
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::string text = testsupport::ReadFile(log);
    EXPECT_EQ(text.find("][error]"), std::string::npos) << text;
    EXPECT_NE(text.find("Native layer: script"), std::string::npos) << text;

    auto image = engine::LoadImageFile(shot);
    ASSERT_TRUE(image) << image.error;
    EXPECT_EQ(image.image->Width(), 1280);
    EXPECT_EQ(image.image->Height(), 720);
    // Not one flat colour: the menu and the world were drawn.
    std::set<uint32_t> colours;
    for (int y = 0; y < 720; y += 4) {
        for (int x = 0; x < 1280; x += 4) {
            glm::u8vec4 p = image.image->PixelAt(x, y);
            colours.insert(p.x << 16 | p.y << 8 | p.z);
        }
    }
    EXPECT_GT(colours.size(), 200u);
}

TEST_F(Package, DesktopEntryIconsAndMetadataValidate) {
    const fs::path share = root / "usr/share";
    const fs::path desktop = share / "applications" / (std::string(AppId) + ".desktop");
    const fs::path metainfo = share / "metainfo" / (std::string(AppId) + ".metainfo.xml");
    Shell entry = RunShell("desktop-file-validate " + Quote(desktop));
    EXPECT_EQ(entry.exitCode, 0) << entry.output;
    EXPECT_EQ(entry.output, "") << "desktop-file-validate warns";
    Shell meta = RunShell("appstreamcli validate --no-net " + Quote(metainfo));
    EXPECT_EQ(meta.exitCode, 0) << meta.output;

    std::string entryText = testsupport::ReadFile(desktop);
    EXPECT_NE(entryText.find("\nExec=sabrewild\n"), std::string::npos);
    EXPECT_NE(entryText.find("\nIcon=" + std::string(AppId) + "\n"), std::string::npos);
    std::string metaText = testsupport::ReadFile(metainfo);
    EXPECT_NE(metaText.find(std::string(AppId) + ".desktop</launchable>"), std::string::npos);
    EXPECT_EQ(metaText.find("@"), std::string::npos) << "an unfilled placeholder";
    for (const char* shot : {"/docs/hud.png", "/docs/main-menu.png"}) {
        EXPECT_NE(metaText.find(shot), std::string::npos) << shot;
    }

    // The icon named by the entry, at each size of the hicolor theme.
    for (int size : {16, 24, 32, 48, 64, 128, 256, 512}) {
        SCOPED_TRACE(size);
        std::string folder = std::to_string(size) + "x" + std::to_string(size);
        auto icon =
            engine::LoadImageFile(share / "icons/hicolor" / folder / "apps" / (std::string(AppId) + ".png"));
        ASSERT_TRUE(icon) << icon.error;
        EXPECT_EQ(icon.image->Width(), size);
        EXPECT_EQ(icon.image->Height(), size);
    }
}

}  // namespace
