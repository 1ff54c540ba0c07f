/*
 * Runs the game headless on the scene EngineDemo and judges it from its output files alone. One
 * test compares screenshots of two runs and samples a few pixels; the other compares JSON dumps
 * taken before and after scripted clicks. Each test keeps its files in its own temporary
 * directory.
 */
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/image/ImageDecoder.h"
#include "tests/support/RunGame.h"

namespace {

using testsupport::ReadFile;
using testsupport::RunGame;

std::shared_ptr<engine::Image> Screenshot(const std::filesystem::path& path) {
    auto r = engine::LoadImageFile(path);
    return r ? r.image : nullptr;
}

struct Rgb {
    int r, g, b;
};
// Pixels take four bytes and rows follow each other without gaps, top row first. At width 1280,
// pixel (300, 220) starts at byte (220 * 1280 + 300) * 4 = 1127600. x and y must lie inside the
// image.
Rgb Pixel(const engine::Image& image, int x, int y) {
    const uint8_t* p = image.Pixels().data() + (static_cast<size_t>(y) * image.Width() + x) * 4;
    return {p[0], p[1], p[2]};
}

TEST(EngineDemoRun, RendersTheSameSceneTwiceWithItsPanelAndWorld) {
    auto dir = testsupport::TempDir("demo");
    for (int run = 0; run < 2; ++run) {
        auto r = RunGame({"--headless", "--scene", "EngineDemo", "--frames", "60", "--screenshot",
                          (dir / ("shot" + std::to_string(run) + ".png")).string(), "--data-dir",
                          (dir / "data").string()});
        ASSERT_EQ(r.exitCode, 0) << r.output;
    }
    // Compares the files byte for byte. Both runs share one data directory, so what the first run
    // stores there must not change the picture either.
    EXPECT_EQ(ReadFile(dir / "shot0.png"), ReadFile(dir / "shot1.png"));
    auto shot = Screenshot(dir / "shot0.png");
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->Width(), 1280);
    EXPECT_EQ(shot->Height(), 720);
    Rgb sky = Pixel(*shot, 1200, 40), ground = Pixel(*shot, 640, 650), panel = Pixel(*shot, 300, 220);
    EXPECT_GT(sky.b, sky.r);        // a blue sky
    EXPECT_GT(ground.g, ground.b);  // green hills
    EXPECT_LT(panel.r, 90);         // the dark panel over the world
}

// The dumps at frames 5 and 30 enclose the clicks at frames 10 and 20.
TEST(EngineDemoRun, AScriptedClickChangesWhatTheDumpShows) {
    auto dir = testsupport::TempDir("demo-click");
    std::ofstream(dir / "click.txt")
        << "# press the demo button twice\n10 click DemoUI/Panel/Button\n20 click DemoUI/Panel/Button\n";
    auto r =
        RunGame({"--headless", "--scene", "EngineDemo", "--frames", "30", "--script",
                 (dir / "click.txt").string(), "--dump-at", "5:" + (dir / "before.json").string(),
                 "--dump-at", "30:" + (dir / "after.json").string(), "--data-dir", (dir / "data").string()});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    // A node absent from the dump leaves its default, an empty caption or a fill of 0.
    auto state = [&](const char* file) {
        auto j = nlohmann::json::parse(ReadFile(dir / file));
        std::pair<std::string, double> out;
        for (const auto& n : j["nodes"]) {
            if (n["path"] == "DemoUI/Panel/Caption") out.first = n["text"];
            if (n["path"] == "DemoUI/Panel/Dial/Fill") out.second = n["fill"];
        }
        return out;
    };
    auto before = state("before.json"), after = state("after.json");
    EXPECT_NE(before.first.find("已点击 0 次"), std::string::npos);
    EXPECT_NE(after.first.find("已点击 2 次 / clicked 2 times"), std::string::npos);
    EXPECT_DOUBLE_EQ(before.second, 0.0);
    // Two clicks bring the dial to 0.4; the tolerance allows for rounding.
    EXPECT_NEAR(after.second, 0.4, 1e-6);
}

}  // namespace
