#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/core/Resources.h"
#include "tests/support/LogCapture.h"

namespace {

using engine::Layers;

// The table is process-wide: each test leaves the game's table as it found it.
struct LayerTable : ::testing::Test {
    void TearDown() override {
        engine::Resources assets;
        assets.SetRoots(engine::Engine::DefaultAssetRoots());
        Layers::LoadFrom(assets);
    }
};

TEST_F(LayerTable, TheGamesNamesComeFromItsDataAtTheirOldNumbers) {
    // Scenes, templates and the layer matrix store these names; the numbers are the ones saved masks use.
    const std::pair<const char*, int> expected[] = {
        {"Default", 0}, {"TransparentFX", 1}, {"Ignore Raycast", 2}, {"Player", 3}, {"Water", 4},
        {"UI", 5},      {"Enemy", 6},         {"Ground", 7},         {"Food", 8},   {"Decoration", 9},
        {"Camera", 10}};
    for (auto [name, layer] : expected) {
        EXPECT_EQ(Layers::NameToLayer(name), layer) << name;
        EXPECT_EQ(Layers::LayerToName(layer), name);
    }
    for (int layer = 11; layer < Layers::Count; ++layer)
        EXPECT_EQ(Layers::LayerToName(layer), "") << layer;
}

TEST_F(LayerTable, TheEngineAloneKnowsOnlyItsOwnLayers) {
    Layers::Reset();
    EXPECT_EQ(Layers::NameToLayer("Default"), 0);
    EXPECT_EQ(Layers::NameToLayer("UI"), 5);
    EXPECT_EQ(Layers::NameToLayer("Player"), -1);
    EXPECT_EQ(Layers::Mask({"Player", "Enemy"}), 0u);
}

TEST_F(LayerTable, BadEntriesAreLoggedAndSkipped) {
    testsupport::LogCapture log;
    ASSERT_TRUE(Layers::Load(nlohmann::json::parse(R"({"names": {
        "3": "Hero", "32": "Beyond", "-1": "Below", "x": "Word", "4": 7, "6": "",
        "5": "Overlay", "8": "Hero", "9": "Default", "12": "Fish"}})"),
                             "test"));
    EXPECT_EQ(Layers::NameToLayer("Hero"), 3);
    EXPECT_EQ(Layers::NameToLayer("Fish"), 12);
    EXPECT_EQ(Layers::LayerToName(5), "UI");  // the engine's layer keeps its name
    EXPECT_EQ(Layers::NameToLayer("Default"), 0);
    for (int layer : {4, 6, 8, 9})
        EXPECT_EQ(Layers::LayerToName(layer), "") << layer;
    EXPECT_EQ(Layers::NameToLayer("Player"), -1);  // a load replaces the names before it
    // Eight refusals: "32", "-1", "x", 7, "", the engine's "5", and the repeats "8" and "9".
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 8)
        << ::testing::PrintToString(log.Texts(engine::LogLevel::Warning));

    EXPECT_FALSE(Layers::Load(nlohmann::json::parse(R"(["Player"])"), "test"));
    EXPECT_EQ(Layers::NameToLayer("Hero"), -1);
}

}  // namespace
