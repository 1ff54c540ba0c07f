// Whatever is shown on top takes every tap: no shell panel and no dialog of
// the game's panel stack lets one through to the panel beneath it. The
// templates are read from the UI folder, so a panel added later is held to
// the same rule.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "ShellTestSupport.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Instantiate.h"
#include "engine/core/World.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "views/APanelViewBase.h"
#include "views/UIManager.h"

namespace {

using shelltest::ShellFixture;

// Overlays that sit on a running game by design: the game's HUD must stay
// playable around their few buttons.
const std::set<std::string> Overlays = {"GamePanel"};
// The floors of the panel stack: the game flow empties the stack before it
// pushes them, so nothing of the stack lies beneath.
const std::set<std::string> StackFloors = {"MainMenuView", "GamePanelView"};

enum class Kind { None, ShellPanel, StackPanel };

struct Templates {
    std::vector<std::string> shellPanels;
    std::vector<std::string> dialogs;
};

bool DerivesFromBasePanel(const std::string& type) {
    const auto& registry = engine::ComponentRegistry::Global();
    for (const engine::ComponentType* t = registry.Find(type); t; t = registry.Find(t->baseName)) {
        if (t->name == "BasePanel") return true;
        if (t->baseName.empty()) break;
    }
    return false;
}

// Sorts a UI template by what its root carries: a shell panel component, or a
// visibility group without one (what the panel stack shows and hides).
Kind KindOf(const std::filesystem::path& file) {
    std::ifstream in(file);
    const nlohmann::json root = nlohmann::json::parse(in, nullptr, false);
    if (!root.is_object() || !root.contains("components")) return Kind::None;
    bool group = false;
    for (const auto& c : root["components"]) {
        const std::string type = c.value("type", "");
        if (DerivesFromBasePanel(type)) return Kind::ShellPanel;
        group = group || type == "CanvasGroup";
    }
    return group ? Kind::StackPanel : Kind::None;
}

const Templates& AllTemplates() {
    static const Templates all = [] {
        // The first root holding a name wins, as for the resource loader.
        std::map<std::string, std::filesystem::path> files;
        for (const auto& root : engine::Engine::DefaultAssetRoots()) {
            std::error_code ec;
            for (const auto& entry : std::filesystem::directory_iterator(root / "UI", ec)) {
                if (entry.is_regular_file() && entry.path().extension() == ".json")
                    files.emplace(entry.path().stem().string(), entry.path());
            }
        }
        Templates out;
        for (const auto& [name, file] : files) {
            switch (KindOf(file)) {
                case Kind::ShellPanel:
                    if (!Overlays.count(name)) out.shellPanels.push_back(name);
                    break;
                case Kind::StackPanel:
                    if (!StackFloors.count(name)) out.dialogs.push_back(name);
                    break;
                case Kind::None:
                    break;
            }
        }
        return out;
    }();
    return all;
}

struct Blocking : ShellFixture, ::testing::WithParamInterface<std::string> {
    engine::Handle<engine::Node> beneath;
    int tapsBeneath = 0;

    // A full-screen button standing for whatever panel lies beneath.
    void PutButtonBeneath(engine::Node& canvas) {
        engine::Node* n = engine.world.CreateNode("Beneath");
        n->SetParent(&canvas, false);
        n->SetSiblingIndex(0);
        auto& rt = engine::ui::EnsureRectTransform(*n);
        rt.SetAnchors(glm::vec2(0.0f), glm::vec2(1.0f));
        rt.SetSizeDelta(glm::vec2(0.0f));
        n->AddComponent<engine::ui::Image>();
        n->AddComponent<engine::ui::Button>()->onClick.Subscribe([this] { ++tapsBeneath; });
        beneath = engine::Handle<engine::Node>(n);
    }

    static bool Within(const engine::Node* node, const engine::Node& root) {
        for (; node; node = node->Parent())
            if (node == &root) return true;
        return false;
    }

    // Pixels over the whole screen, its edges and corners included.
    static std::vector<glm::vec2> Grid() {
        const glm::vec2 size(engine::Screen::Size());
        std::vector<glm::vec2> out;
        for (int i = 0; i <= 8; ++i) {
            for (int j = 0; j <= 6; ++j)
                out.emplace_back(std::clamp(size.x * i / 8.0f, 1.0f, size.x - 1.0f),
                                 std::clamp(size.y * j / 6.0f, 1.0f, size.y - 1.0f));
        }
        return out;
    }

    // Every pixel of the grid lands on the panel; a tap in a corner does not
    // reach the button beneath.
    void ExpectTakesEveryTap(const engine::Node& panel) {
        auto& uiSystem = *engine::ui::UISystem::Current();
        std::string missed;
        for (const glm::vec2 pixel : Grid()) {
            engine::ui::Graphic* hit = uiSystem.Raycast(pixel);
            if (hit && Within(&hit->GetNode(), panel)) continue;
            missed += " (" + std::to_string(int(pixel.x)) + ", " + std::to_string(int(pixel.y)) + ") on " +
                      (hit ? hit->GetNode().Name() : std::string("nothing"));
        }
        EXPECT_EQ(missed, "") << "taps that miss the panel";
        Tap({2.0f, 2.0f});
        EXPECT_EQ(tapsBeneath, 0);
    }

    // As UIManagerQ::ShowPanel<T> does, for a class named only by its template.
    engine::Node* ShowByName(const std::string& name) {
        auto t = engine.resources.LoadTemplate(std::string(UIManagerQ::PanelFolder) + name);
        if (!t) return nullptr;
        engine::Node* node = engine::Instantiate(*t, ui().Canvas());
        BasePanel* panel = node ? node->GetComponent<BasePanel>() : nullptr;
        if (!panel) return nullptr;
        ui().panelDic[name] = engine::Handle<BasePanel>(panel);
        panel->ShowPanel();
        return node;
    }

    void Tap(glm::vec2 pixel) {
        auto& uiSystem = *engine::ui::UISystem::Current();
        engine::ui::PointerFrame down;
        down.pointers.push_back({engine::ui::PointerSample::MouseId, pixel, true, true, false});
        uiSystem.ProcessPointers(down);
        engine::ui::PointerFrame up;
        up.pointers.push_back({engine::ui::PointerSample::MouseId, pixel, false, false, true});
        uiSystem.ProcessPointers(up);
    }
};

using ShellPanelBlocking = Blocking;
using DialogBlocking = Blocking;

TEST(PanelTemplates, AreFoundInTheUIFolder) {
    // A discovery that finds nothing would pass every case below.
    EXPECT_FALSE(AllTemplates().shellPanels.empty());
    EXPECT_FALSE(AllTemplates().dialogs.empty());
}

TEST_P(ShellPanelBlocking, AShownPanelStopsTapsOnThePanelBeneath) {
    PutButtonBeneath(*ui().Canvas());
    engine::Node* node = ShowByName(GetParam());
    ASSERT_NE(node, nullptr);
    // Some panels wait for the channel record before they show (the exit panel); the safe size
    // insets the content frame, which must not open strips at the screen's edges.
    AnswerAllChannel(R"({"showExit": true, "safeSize": 60})");
    Frame();
    ExpectTakesEveryTap(*node);  // while it pops in
    Frames(30);
    ASSERT_TRUE(node->ActiveInHierarchy());
    ExpectTakesEveryTap(*node);
}

// On every screen shape a player uses, the panel's window and every button it shows lie on the
// screen: a close button cut off at 4:3 would leave the player stuck under the panel.
TEST_P(ShellPanelBlocking, AShownPanelsWindowAndButtonsLieOnEveryScreenShape) {
    for (const glm::ivec2 shape :
         {glm::ivec2(1280, 720), glm::ivec2(1024, 768), glm::ivec2(960, 720), glm::ivec2(2400, 1080)}) {
        SCOPED_TRACE(testing::Message() << shape.x << "x" << shape.y);
        engine::Screen::SetSize(shape);
        engine::Node* node = ShowByName(GetParam());
        ASSERT_NE(node, nullptr);
        AnswerAllChannel(R"({"showExit": true})");
        Frames(40);
        ASSERT_TRUE(node->ActiveInHierarchy());
        std::vector<std::string> outside;
        auto check = [&](engine::Node& n, const std::string& what) {
            auto* rt = n.GetComponent<engine::ui::RectTransform>();
            if (!rt || !n.ActiveInHierarchy()) return;
            for (const glm::vec3& c : rt->WorldCorners()) {
                if (c.x < -1.0f || c.y < -1.0f || c.x > shape.x + 1.0f || c.y > shape.y + 1.0f) {
                    outside.push_back(what + " " + n.Name());
                    return;
                }
            }
        };
        std::function<void(engine::Node&)> walk = [&](engine::Node& n) {
            if (n.GetComponent<engine::ui::Button>()) check(n, "button");
            if (n.Name() == "Window") check(n, "window");
            for (size_t i = 0; i < n.ChildCount(); ++i)
                walk(*n.Child(i));
        };
        walk(*node);
        EXPECT_EQ(outside, std::vector<std::string>{});
        engine.world.Destroy(node);
        ui().panelDic.clear();
        Frame();
    }
    engine::Screen::SetSize(engine::Screen::DefaultSize);
}

TEST_P(DialogBlocking, APushedDialogStopsTapsOnThePanelBeneath) {
    const std::string name = GetParam();
    UIManager stack;
    ASSERT_TRUE(stack.uiRootView);
    PutButtonBeneath(*stack.uiRootView);
    // The dialogs' view classes carry their templates' names.
    stack.PushPanel(name, name);
    APanelViewBase* dialog = stack.Loaded(name);
    ASSERT_NE(dialog, nullptr);
    ASSERT_EQ(stack.Top(), dialog);
    Frames(2);
    ExpectTakesEveryTap(dialog->GetNode());
}

std::string ParamName(const ::testing::TestParamInfo<std::string>& info) {
    return info.param;
}

INSTANTIATE_TEST_SUITE_P(EveryTemplate, ShellPanelBlocking, ::testing::ValuesIn(AllTemplates().shellPanels),
                         ParamName);
INSTANTIATE_TEST_SUITE_P(EveryTemplate, DialogBlocking, ::testing::ValuesIn(AllTemplates().dialogs),
                         ParamName);

}  // namespace
