#pragma once
// The shell's panel manager: one live panel per panel class, each a UI
// template "UI/" + class name under the shell canvas ("UI/Canvas", kept across
// scene loads). Showing creates the panel on first use and brings it to the
// front; hiding plays its drop-out and destroys it when that ends.
//
//   SettingPanel* s = UIManagerQ::Instance().ShowPanel<SettingPanel>();
//   UIManagerQ::Instance().HidePanel<SettingPanel>();
//
// One manager per engine (the game has one engine; each test makes its own).
#include <map>
#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Handle.h"
#include "shell/BasePanel.h"

namespace engine {
class Node;
}  // namespace engine

class UIManagerQ {
public:
    static constexpr const char* CanvasPath = "UI/Canvas";
    static constexpr const char* PanelFolder = "UI/";

    UIManagerQ();
    static UIManagerQ& Instance();

    // Null when the template is missing or carries no T (logged).
    template <class T>
    T* ShowPanel() {
        return static_cast<T*>(Show(NameOf<T>(), Cast<T>));
    }
    using HideClock = BasePanel::HideClock;
    template <class T>
    void HidePanel(HideClock clock = HideClock::Game) {
        Hide(NameOf<T>(), clock);
    }
    // A live panel as it is, or a new hidden one that stays registered.
    template <class T>
    T* GetPanel() {
        return static_cast<T*>(GetOrMakeHidden(NameOf<T>(), Cast<T>));
    }

    // HidePanel<T> for a class this code does not know (the panels of other scenes).
    void HidePanel(const std::string& name, HideClock clock = HideClock::Game) { Hide(name, clock); }
    // Every live panel: a scene that starts over leaves nothing of the last one on the canvas.
    void HideAll(HideClock clock);

    // The live panel of that class name, or nullptr.
    BasePanel* Live(const std::string& name) const;
    engine::Node* Canvas();

    engine::Handle<engine::Node> canvasTrans;
    std::map<std::string, engine::Handle<BasePanel>> panelDic;

private:
    // The panel of class T among a node's components, or nullptr.
    using Caster = BasePanel* (*)(engine::Component&);
    template <class T>
    static BasePanel* Cast(engine::Component& component) {
        return dynamic_cast<T*>(&component);
    }
    template <class T>
    static std::string NameOf() {
        return engine::ComponentRegistry::Global().NameOf(typeid(T));
    }
    BasePanel* Show(const std::string& name, Caster cast);
    void Hide(const std::string& name, HideClock clock);
    BasePanel* GetOrMakeHidden(const std::string& name, Caster cast);
    BasePanel* Make(const std::string& name, Caster cast);
    void MakeCanvas();
};
