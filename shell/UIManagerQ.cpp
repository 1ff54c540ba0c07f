/*
 * Keeps at most one registered panel per class name in panelDic, and makes, shows, hides and
 * destroys panels under a shared canvas. The typed calls of the header come down to a class name
 * and a cast, with which Make finds the panel component on a fresh template instance. The map
 * holds handles: a panel destroyed elsewhere reads as null in Live, and the next Show makes a new
 * one. A hide is finished by a callback, so until that runs the panel still counts as live and
 * Show can bring it back.
 */
#include "shell/UIManagerQ.h"

#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace {

// As Node::GetComponent: the first live component that is the panel.
BasePanel* PanelOn(engine::Node& node, BasePanel* (*cast)(engine::Component&)) {
    for (const auto& c : node.Components()) {
        if (c->IsDestroying()) continue;
        if (BasePanel* panel = cast(*c)) return panel;
    }
    return nullptr;
}

}  // namespace

UIManagerQ::UIManagerQ() {
    MakeCanvas();
}

// Looked up on the current engine at each call rather than kept in a static, so a second engine
// gets its own manager.
UIManagerQ& UIManagerQ::Instance() {
    engine::Engine& e = engine::Engine::Current();
    if (UIManagerQ* m = e.Find<UIManagerQ>()) return *m;
    return e.AddService(std::make_unique<UIManagerQ>());
}

void UIManagerQ::MakeCanvas() {
    engine::Engine& e = engine::Engine::Current();
    engine::Node* canvas = nullptr;
    if (auto t = e.resources.LoadTemplate(CanvasPath)) canvas = engine::Instantiate(*t);
    if (!canvas) {
        // Panels still need a screen canvas to live under.
        engine::Log::Error(std::string("The shell canvas template ") + CanvasPath +
                           " is missing: using a bare canvas");
        canvas = e.world.CreateNode("Canvas");
        engine::ui::EnsureRectTransform(*canvas);
        canvas->AddComponent<engine::ui::Canvas>();
    }
    e.world.KeepAcrossLoads(canvas);
    canvasTrans = engine::Handle<engine::Node>(canvas);
}

engine::Node* UIManagerQ::Canvas() {
    // The handle is empty once its node is destroyed; a new canvas then takes its place as the
    // parent of later panels.
    if (!canvasTrans) MakeCanvas();
    return canvasTrans.Get();
}

BasePanel* UIManagerQ::Live(const std::string& name) const {
    auto it = panelDic.find(name);
    return it == panelDic.end() ? nullptr : it->second.Get();
}

BasePanel* UIManagerQ::Make(const std::string& name, Caster cast) {
    engine::Engine& e = engine::Engine::Current();
    const std::string path = PanelFolder + name;
    auto t = e.resources.LoadTemplate(path);
    if (!t) {
        engine::Log::Error("Cannot show the shell panel " + name + ": no template " + path);
        return nullptr;
    }
    engine::Node* node = engine::Instantiate(*t, Canvas());
    if (!node) return nullptr;
    BasePanel* panel = PanelOn(*node, cast);
    if (!panel) {
        engine::Log::Error("The template " + path + " carries no " + name + " component");
        // The instance already hangs under the canvas; left there, it would have no entry to hide
        // it by.
        e.world.Destroy(node);
        return nullptr;
    }
    panelDic[name] = engine::Handle<BasePanel>(panel);
    return panel;
}

BasePanel* UIManagerQ::Show(const std::string& name, Caster cast) {
    BasePanel* panel = Live(name);
    if (panel) {
        panel->GetNode().SetAsLastSibling();
        // Coming back while it drops out: the drop-out's end must not take it away.
        panel->CancelHide();
    } else {
        panel = Make(name, cast);
        if (!panel) return nullptr;
    }
    // ShowPanel is virtual and could destroy its own panel, so the rest goes through a handle and
    // the caller then gets null.
    engine::Handle<BasePanel> shown(panel);
    panel->ShowPanel();
    // A show that does not pop in still has to undo the cancelled drop-out.
    if (BasePanel* p = shown.Get(); p && p->NeedsSettling()) p->SettleAfterCancelledHide();
    return shown.Get();
}

void UIManagerQ::HideAll(HideClock clock) {
    // Names are copied first: a panel that finishes hiding at once erases its entry, which would
    // upset a loop over the map.
    std::vector<std::string> names;
    for (const auto& [name, panel] : panelDic)
        if (panel) names.push_back(name);
    for (const std::string& name : names)
        Hide(name, clock);
}

void UIManagerQ::Hide(const std::string& name, HideClock clock) {
    BasePanel* panel = Live(name);
    if (!panel) return;
    engine::Handle<BasePanel> hidden(panel);
    panel->nextHideClock = clock;
    panel->HidePanel([this, name, hidden] {
        engine::Log::Info("删除面板");
        if (BasePanel* p = hidden.Get()) p->GetNode().GetWorld().Destroy(&p->GetNode());
        // A fresh panel of the same class made meanwhile keeps its entry.
        auto it = panelDic.find(name);
        if (it != panelDic.end() && (it->second == hidden || !it->second)) panelDic.erase(it);
    });
}

BasePanel* UIManagerQ::GetOrMakeHidden(const std::string& name, Caster cast) {
    if (BasePanel* panel = Live(name)) return panel;
    BasePanel* panel = Make(name, cast);
    if (!panel) return nullptr;
    panel->GetNode().SetAsLastSibling();
    // It stays in panelDic, so a later Show uses this instance instead of making a second one.
    panel->GetNode().SetActive(false);
    return panel;
}
