// A resource that failed to load is remembered: asked for again it is neither read nor reported.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "CoreTestSupport.h"
#include "engine/core/Engine.h"

namespace {

using engine::LogLevel;

void Write(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

TEST(ResourceFailures, AreReportedOnceAndForgottenOnlyWithTheCache) {
    testsupport::ScopedTempDir assets{"resource-failures"};
    engine::Engine engine{engine::EngineConfig{.assetRoots = {assets.path}}};
    coretest::LogCapture log;
    Write(assets.path / "Prefab/Broken.json", R"({"name": )");
    Write(assets.path / "Prefab/List.json", "[1, 2]");
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(engine.resources.LoadTemplate("Prefab/Broken"), nullptr);
        EXPECT_EQ(engine.resources.LoadJson("Prefab/Broken"), nullptr);
        EXPECT_EQ(engine.resources.LoadTemplate("Prefab/List"), nullptr);
        EXPECT_EQ(engine.resources.LoadTemplate("Prefab/Missing"), nullptr);
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 3);
    for (const char* path : {"Broken.json", "Prefab/List", "Prefab/Missing"})
        EXPECT_TRUE(log.Contains(LogLevel::Error, path)) << path;
    // The JSON of a template that is no object is still fine JSON.
    EXPECT_NE(engine.resources.LoadJson("Prefab/List"), nullptr);

    // Not read again until the cache is cleared: a mended file counts from then on.
    Write(assets.path / "Prefab/Broken.json", R"({"name": "Mended"})");
    EXPECT_EQ(engine.resources.LoadTemplate("Prefab/Broken"), nullptr);
    engine.resources.ClearCache();
    auto mended = engine.resources.LoadTemplate("Prefab/Broken");
    ASSERT_NE(mended, nullptr);
    EXPECT_EQ(mended->root["name"], "Mended");
}

}  // namespace
