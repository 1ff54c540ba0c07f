// The level's goal line on screen beside the game's HUD: laid out from the shipped templates
// (their rects only), it must cover none of the HUD's top-row elements at any screen ratio.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/Instantiate.h"
#include "engine/core/Node.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/UIGeometry.h"
#include "engine/ui/UISystem.h"
#include "tests/support/game/GameFixture.h"

namespace {

// The template with its layout components only, so that no game logic runs.
nlohmann::json LayoutOnly(nlohmann::json node) {
    auto components = nlohmann::json::array();
    for (const auto& c : node.value("components", nlohmann::json::array())) {
        const std::string type = c.value("type", "");
        if (type == "RectTransform" || type == "Canvas" || type == "CanvasScaler") components.push_back(c);
    }
    node["components"] = components;
    if (node.contains("children"))
        for (auto& child : node["children"])
            child = LayoutOnly(child);
    return node;
}

bool Overlap(const engine::Rect2D& a, const engine::Rect2D& b) {
    return a.x < b.Right() && b.x < a.Right() && a.y < b.Bottom() && b.y < a.Bottom();
}

// The screen size is process-wide: back to the default whichever way the test ends.
struct ScreenSizeReset {
    ~ScreenSizeReset() { engine::Screen::SetSize({0, 0}); }
};

TEST(LevelHudLayout, TheGoalLineCoversNoneOfTheHudsTopRow) {
    ScreenSizeReset reset;
    for (glm::ivec2 size : {glm::ivec2(1280, 720), glm::ivec2(1920, 1080), glm::ivec2(2340, 1080)}) {
        SCOPED_TRACE(testing::Message() << size.x << "x" << size.y);
        testsupport::GameWorld game;
        engine::Engine& e = *game.engine;
        e.AddSystem(std::make_unique<engine::ui::UISystem>(e));
        engine::Screen::SetSize(size);
        auto hudJson = e.resources.LoadJson("UI/GamePanelView");
        auto rootJson = e.resources.LoadJson("UI/UIRoot");
        auto goalJson = e.resources.LoadJson("UI/LevelHud");
        ASSERT_TRUE(hudJson && rootJson && goalJson);
        engine::Node* root = engine::InstantiateJson(e.world, e.resources, *rootJson, "UIRoot", nullptr);
        engine::Node* hud = engine::InstantiateJson(e.world, e.resources, LayoutOnly(*hudJson), "hud", root);
        engine::Node* level =
            engine::InstantiateJson(e.world, e.resources, LayoutOnly(*goalJson), "goal", nullptr);
        ASSERT_TRUE(root && hud && level);
        game.Frames(1);

        auto goal = engine::ui::ScreenRectOf(*level->Find("Goal"));
        ASSERT_TRUE(goal);
        for (const char* name : {"Attribute", "Backdrop", "Empirical_Slider", "DY_BTN", "Exit_BTN"}) {
            engine::Node* node = hud->Find(name);
            ASSERT_NE(node, nullptr) << name;
            auto rect = engine::ui::ScreenRectOf(*node);
            ASSERT_TRUE(rect) << name;
            EXPECT_FALSE(Overlap(*goal, *rect))
                << name << " at " << rect->x << "," << rect->y << " " << rect->width << "x" << rect->height
                << "; goal at " << goal->x << "," << goal->y;
        }
        EXPECT_GE(goal->y, 0.0f);
    }
}

}  // namespace
