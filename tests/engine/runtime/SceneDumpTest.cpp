// What a scene dump says of UI nodes: the rect a screenshot shows, for active nodes only.
#include "engine/runtime/SceneDump.h"

#include "tests/engine/ui/UITestSupport.h"

namespace uitest {
namespace {

const nlohmann::ordered_json* Entry(const nlohmann::ordered_json& dump, const std::string& path) {
    for (const auto& n : dump["nodes"])
        if (n["path"] == path) return &n;
    return nullptr;
}

TEST(SceneDump, ActiveUINodesGiveTheirScreenRectFromTheTopLeft) {
    ScreenGuard screen({1024, 768});
    Engine engine;
    // 1024 wide against 1280: the scaler shrinks everything to 0.8.
    Node* canvas = MakeCanvas(engine);
    MakeRect(engine, canvas, "Corner", {0, 1}, {0, 1}, {10, -20}, {100, 50}, {0, 1});
    Node* hidden = MakeRect(engine, canvas, "Hidden", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 10});
    hidden->SetActive(false);
    engine.world.CreateNode("Plain");

    const nlohmann::ordered_json dump = DumpScene(engine);
    const auto* corner = Entry(dump, "Canvas/Corner");
    ASSERT_TRUE(corner && corner->contains("rect"));
    EXPECT_EQ((*corner)["rect"], nlohmann::ordered_json({8, 16, 80, 40}));
    EXPECT_EQ((*Entry(dump, "Canvas"))["rect"], nlohmann::ordered_json({0, 0, 1024, 768}));
    EXPECT_FALSE(Entry(dump, "Canvas/Hidden")->contains("rect"));
    EXPECT_FALSE(Entry(dump, "Plain")->contains("rect"));
}

}  // namespace
}  // namespace uitest
