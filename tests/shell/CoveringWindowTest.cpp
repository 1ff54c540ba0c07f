// A window opened over another panel hides what lies beneath it: no label of
// the panel below can be read through it. The shops of the weapon shop's tabs
// cover its whole window.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ShellTestSupport.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIGeometry.h"
#include "shell/DrawPanel.h"
#include "shell/GirdPanel.h"
#include "shell/GunShopPanel.h"
#include "shell/MainPanel.h"
#include "shell/SignPanel.h"
#include "shell/TurnPanel.h"

namespace {

using CoveringWindows = shelltest::ShellFixture;

// The window: the first child of the content frame that draws a picture.
engine::ui::Image* WindowOf(BasePanel& panel) {
    engine::Node& frame = panel.formTransForm->GetNode();
    for (size_t i = 0; i < frame.ChildCount(); ++i) {
        if (auto* image = frame.Child(i)->GetComponent<engine::ui::Image>()) return image;
    }
    return nullptr;
}

bool Overlap(const engine::Rect2D& a, const engine::Rect2D& b) {
    const engine::Rect2D o = a.Intersect(b);
    return o.width > 0.5f && o.height > 0.5f;
}
bool Inside(const engine::Rect2D& inner, const engine::Rect2D& outer) {
    return inner.x >= outer.x - 0.5f && inner.y >= outer.y - 0.5f && inner.Right() <= outer.Right() + 0.5f &&
           inner.Bottom() <= outer.Bottom() + 0.5f;
}

TEST_F(CoveringWindows, AWindowOverAnotherPanelHidesTheLabelsBeneathIt) {
    struct Case {
        const char* name;
        std::function<BasePanel*()> beneath;
        std::function<BasePanel*(BasePanel&)> above;
        bool wholly;  // every label beneath lies under the window
    };
    auto hub = [this]() -> BasePanel* { return ui().ShowPanel<MainPanel>(); };
    auto weapons = [this]() -> BasePanel* { return ui().ShowPanel<GunShopPanel>(); };
    // The weapon shop's tab, then the panel it opened (the last one shown).
    auto tab = [this](engine::Handle<engine::ui::Button> GunShopPanel::*button) {
        return [this, button](BasePanel& shop) -> BasePanel* {
            (static_cast<GunShopPanel&>(shop).*button)->Click();
            engine::Node* canvas = ui().Canvas();
            return canvas->Child(canvas->ChildCount() - 1)->GetComponent<BasePanel>();
        };
    };
    const Case cases[] = {
        {"coats", weapons, tab(&GunShopPanel::skinShopBtn), true},
        {"roles and wears", weapons, tab(&GunShopPanel::roleShopBtn), true},
        {"rare coats", weapons, tab(&GunShopPanel::unlockShopBtn), true},
        {"ring draw", hub, [this](BasePanel&) -> BasePanel* { return ui().ShowPanel<DrawPanel>(); }, false},
        {"wheel", hub, [this](BasePanel&) -> BasePanel* { return ui().ShowPanel<TurnPanel>(); }, false},
        {"nine boxes", hub, [this](BasePanel&) -> BasePanel* { return ui().ShowPanel<GirdPanel>(); }, false},
        {"sign-in", hub, [this](BasePanel&) -> BasePanel* { return ui().ShowPanel<SignPanel>(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BasePanel* below = c.beneath();
        ASSERT_NE(below, nullptr);
        Frames(30);
        BasePanel* above = c.above(*below);
        ASSERT_NE(above, nullptr);
        ASSERT_NE(above, below);
        Frames(30);
        engine::ui::Image* window = WindowOf(*above);
        ASSERT_NE(window, nullptr);
        const auto covered = engine::ui::ScreenRectOf(window->GetNode());
        ASSERT_TRUE(covered);

        int hidden = 0;
        for (engine::ui::Text* label : below->GetNode().GetComponentsInChildren<engine::ui::Text>()) {
            const auto rect = engine::ui::ScreenRectOf(label->GetNode());
            if (label->text.empty() || !rect || !Overlap(*rect, *covered)) {
                EXPECT_FALSE(c.wholly && !label->text.empty() && rect)
                    << label->text << " shows beside the window";
                continue;
            }
            EXPECT_FALSE(c.wholly && !Inside(*rect, *covered)) << label->text << " shows beside the window";
            ++hidden;
        }
        EXPECT_GT(hidden, 0);
        EXPECT_FLOAT_EQ(window->color.w, 1.0f) << "the labels beneath show through";

        // Gone at once, so the next case starts from an empty canvas.
        for (auto& [name, panel] : ui().panelDic)
            if (panel) engine.world.Destroy(&panel->GetNode());
        ui().panelDic.clear();
        Frame();
    }
}

}  // namespace
