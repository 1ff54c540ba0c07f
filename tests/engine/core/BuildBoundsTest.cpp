// Scene and template data that would nest or multiply without end is cut off with one log line.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "CoreTestSupport.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"

namespace {

using engine::LogLevel;

// The stream is a temporary, so the file is flushed and closed when the statement ends, before a
// test asks the engine to load it. Missing parent folders are made first, since opening a stream
// doesn't create them.
void Write(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// Nodes nested `levels` deep, each the only child of the one above.
std::string Chain(int levels) {
    // The text is built with loops rather than recursion, so 30000 levels cost no stack here.
    // Chain(2) gives two open nodes, the leaf, then two closings: levels + 1 nodes in all.
    std::string text;
    for (int i = 0; i < levels; ++i)
        text += R"({"name": "n", "children": [)";
    text += R"({"name": "leaf"})";
    for (int i = 0; i < levels; ++i)
        text += "]}";
    return text;
}

// Counts the node itself plus its whole subtree, so a leaf gives 1. It recurses once per level,
// which is fine for trees the builder has already cut to its depth limit.
int CountNodes(const engine::Node* node) {
    int n = 1;
    for (const auto& child : node->Children())
        n += CountNodes(child.get());
    return n;
}

// Member order matters: the engine's configuration reads assets.path, so the directory must be
// constructed first, and it outlives the engine at teardown. The log capture starts last and so
// holds nothing from the engine's construction.
struct BuildBounds : ::testing::Test {
    testsupport::ScopedTempDir assets{"build-bounds"};
    engine::Engine engine{engine::EngineConfig{.assetRoots = {assets.path}}};
    coretest::LogCapture log;
};

TEST_F(BuildBounds, SceneNestedThirtyThousandDeepIsRefusedNamingItsFile) {
    // Each level opens an object and an array, so the text nests some 60000 brackets deep.
    Write(assets.path / "Scenes/Deep.json", R"({"name": "Deep", "roots": [)" + Chain(30000) + "]}");
    EXPECT_FALSE(engine.scenes.LoadSceneNow("Deep"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Deep.json"));
    EXPECT_EQ(engine.world.Roots().size(), 0u);
}

TEST_F(BuildBounds, NodesNestedPastTheLimitAreLeftOutNamingTheSource) {
    // Built in code, so no file limit applies on the way in.
    nlohmann::json deep = {{"name", "leaf"}};
    // The tree grows from the leaf outwards: each pass moves the tree so far into a new parent,
    // then makes that parent the tree. Moving avoids copying an ever larger tree 5000 times. The
    // result is 5001 nodes deep.
    for (int i = 0; i < 5000; ++i) {
        nlohmann::json parent = {{"name", "n"}, {"children", nlohmann::json::array()}};
        parent["children"].push_back(std::move(deep));
        deep = std::move(parent);
    }
    engine::Node* root =
        engine::InstantiateJson(engine.world, engine.resources, deep, "Prefab/Tower", nullptr);
    ASSERT_NE(root, nullptr);
    // With one child per node, the node count is also the depth, and the root counts as the first
    // level.
    EXPECT_EQ(CountNodes(root), engine::MaxNodeDepth);
    // Many nodes are dropped, but the cut is reported once, not once per node.
    EXPECT_EQ(log.Texts(LogLevel::Error).size(), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Prefab/Tower"));
}

TEST_F(BuildBounds, TemplateIncludingItselfFourTimesCreatesNothingPastTheNodeBudget) {
    // Each level of Fan asks for four more of itself, so the copies grow as 1, 4, 16, 64 and so on
    // without end. A depth limit alone would still allow a huge number of nodes.
    Write(assets.path / "Prefab/Fan.json",
          R"({"name": "Fan", "children": [{"template": "Prefab/Fan"}, {"template": "Prefab/Fan"},
                                          {"template": "Prefab/Fan"}, {"template": "Prefab/Fan"}]})");
    Write(assets.path / "Prefab/Leaf.json", R"({"name": "Leaf"})");
    Write(assets.path / "Scenes/Fans.json", R"({"name": "Fans", "roots": [{"name": "Before"},
                                                  {"template": "Prefab/Fan"},
                                                  {"name": "World", "children": [{"template": "Prefab/Leaf"},
                                                      {"template": "Prefab/Fan"}, {"name": "Rock"}]},
                                                  {"name": "After"}]})");
    auto fan = engine.resources.LoadTemplate("Prefab/Fan");
    ASSERT_TRUE(fan);
    // The template itself is valid and loads; it is the build that fails. It gives null and leaves
    // no partial tree among the roots.
    EXPECT_EQ(engine::Instantiate(*fan), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Prefab/Fan"));
    EXPECT_EQ(engine.world.Roots().size(), 0u);

    // In a scene only the template goes, wherever it stands; the rest is built.
    log.lines.clear();
    EXPECT_TRUE(engine.scenes.LoadSceneNow("Fans"));
    std::vector<std::string> roots;
    for (const auto& root : engine.world.Roots())
        roots.push_back(root->Name());
    EXPECT_EQ(roots, (std::vector<std::string>{"Before", "World", "After"}));
    engine::Node* world = engine.world.Find("World");
    ASSERT_NE(world, nullptr);
    // World lists Leaf, Fan and Rock. With Fan gone, Rock moves up to index 1 and the order of the
    // others holds.
    ASSERT_EQ(world->Children().size(), 2u);
    EXPECT_EQ(world->Children()[0]->Name(), "Leaf");
    EXPECT_EQ(world->Children()[1]->Name(), "Rock");
    EXPECT_TRUE(world->Children()[1]->ActiveInHierarchy());
    // Fan stands in the scene twice, once as a root and once under World, so two lines must say it
    // was left out and name the scene. Other error lines may appear too, as long as they name the
    // template.
    int leftOut = 0;
    for (const auto& e : log.Texts(LogLevel::Error)) {
        EXPECT_NE(e.find("Prefab/Fan"), std::string::npos) << e;
        const bool refused = e.find("left out") != std::string::npos;
        if (refused) {
            EXPECT_NE(e.find("Scenes/Fans"), std::string::npos) << e;
        }
        leftOut += refused ? 1 : 0;
    }
    EXPECT_EQ(leftOut, 2);
}

TEST_F(BuildBounds, ThePlainNodesOfASceneOverTheBudgetStillLeaveNothingBuilt) {
    // First plus MaxNodesPerBuild plain nodes is exactly one more than the budget.
    std::string roots = R"({"name": "First"})";
    for (int i = 0; i < engine::MaxNodesPerBuild; ++i)
        roots += R"(,{"name": "n"})";
    Write(assets.path / "Scenes/Crowd.json", R"({"name": "Crowd", "roots": [)" + roots + "]}");
    // The load still reports success, unlike that of the file nested too deep: the scene's data
    // could be read, and only building its nodes was refused.
    EXPECT_TRUE(engine.scenes.LoadSceneNow("Crowd"));
    EXPECT_EQ(engine.world.Roots().size(), 0u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Scenes/Crowd"));
}

TEST_F(BuildBounds, ATreeWithinTheBudgetIsBuiltWhole) {
    // 4 + 16 + 64 + 256 + 1024 + 4096 children under one root: wide, but far below the budget.
    Write(assets.path / "Prefab/Leaf.json", R"({"name": "Leaf"})");
    // Every pass puts four copies of the text so far under a new node, so after six passes the
    // single leaf reference has become 4^6 = 4096 references.
    std::string level = R"({"template": "Prefab/Leaf"})";
    for (int i = 0; i < 6; ++i)
        level = R"({"name": "b", "children": [)" + level + "," + level + "," + level + "," + level + "]}";
    Write(assets.path / "Prefab/Bush.json", level);
    auto bush = engine.resources.LoadTemplate("Prefab/Bush");
    ASSERT_TRUE(bush);
    engine::Node* root = engine::Instantiate(*bush);
    ASSERT_NE(root, nullptr);
    // The sum is 5461 nodes, of which the last 4096 are instances of Leaf.
    EXPECT_EQ(CountNodes(root), 1 + 4 + 16 + 64 + 256 + 1024 + 4096);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

}  // namespace
