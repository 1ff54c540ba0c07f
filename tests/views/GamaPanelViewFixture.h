#pragma once
// The game scene of the flow tests with a working UI: the panel stack's root is a 1280 x 720
// canvas and the real HUD template is pushed on it, with game time running. Helpers press
// its controls as a finger would.
#include <algorithm>
#include <string>

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "tests/engine/ui/UITestSupport.h"
#include "tests/game/FlowFixture.h"
#include "views/GamaPanelView.h"

namespace hudtest {

struct HudWorld {
    uitest::ScreenGuard screen;
    gametest::Flow world{{[](engine::Engine& e) { e.AddSystem(std::make_unique<engine::ui::UISystem>(e)); }}};
    GamaPanelView* hud = nullptr;

    HudWorld() {
        engine::Node* root = world.Find("UIRoot");
        root->AddComponent<engine::ui::RectTransform>();
        root->AddComponent<engine::ui::Canvas>();
        auto* scaler = root->AddComponent<engine::ui::CanvasScaler>();
        scaler->referenceResolution = {1280.0f, 720.0f};
        scaler->matchWidthOrHeight = 1.0f;
        UIManager* ui = world.flow->uiManager();
        ui->PushPanel<GamaPanelView>(UINameConst::GamePanelView);
        hud = dynamic_cast<GamaPanelView*>(ui->Loaded(UINameConst::GamePanelView));
        EXPECT_NE(hud, nullptr);
        world.engine.time.SetTimeScale(1.0f);
        world.Frames(1);
    }

    void Frames(int n) { world.Frames(n); }
    void Send(const std::string& name, std::optional<Framework::MessageValue> body = std::nullopt) {
        MainFacade::Instance().SendMessageCommand(name, std::move(body));
    }
    bool Shown(const engine::Node* node) const { return node && node->ActiveInHierarchy(); }
    bool Shown(HudAction action) const { return Shown(hud->ActionNode(action)); }
    void Press(const engine::Node* node, int finger = 0) {
        world.input->InjectPointerDown(uitest::CenterOf(node), engine::PointerKind::Finger, finger);
    }
    void Release(const engine::Node* node, int finger = 0) {
        world.input->InjectPointerUp(uitest::CenterOf(node), engine::PointerKind::Finger, finger);
    }
    void Tap(const engine::Node* node, int finger = 0) {
        Press(node, finger);
        Frames(1);
        Release(node, finger);
        Frames(1);
    }
    // Lines of the log since `from` that contain the text.
    int Count(const std::string& text, size_t from = 0) const {
        const auto& log = world.game.log;
        return static_cast<int>(
            std::count_if(log.begin() + static_cast<long>(std::min(from, log.size())), log.end(),
                          [&](const std::string& line) { return line.find(text) != std::string::npos; }));
    }
    size_t LogSize() const { return world.game.log.size(); }
    static constexpr const char* TouchReport = "ADShowNative , parame: 108";
};

}  // namespace hudtest
