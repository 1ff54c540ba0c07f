#pragma once
// The panel stack of the game scene. Panels are UI templates loaded by name
// from "UI/", placed under the UI root and driven by a view class; pushing
// shows a panel on top, popping hides it again, and panels stay loaded until
// they are released.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Handle.h"
#include "views/APanelViewBase.h"

namespace engine {
class Node;
}

class UIManager {
public:
    UIManager();

    void InitUIRoot();
    // The view class is attached when the panel has to be loaded.
    template <class T>
    void PushPanel(const std::string& panelType) {
        Push(panelType, [this](const std::string& name) { return LoadPanel<T>(name); });
    }
    // The same with the view class named as registered ("HintPanelView").
    void PushPanel(const std::string& viewClass, const std::string& panelType);
    void PopPanel();
    template <class T>
    APanelViewBase* LoadPanel(const std::string& name) {
        // Generic, so that only a file that loads a panel class needs the whole Node.
        return Load(name, [](auto& node) -> APanelViewBase* { return node.template AddComponent<T>(); });
    }
    APanelViewBase* LoadPanel(const std::string& viewClass, const std::string& name);
    void ReleasePanel(const std::string& panelName);
    void ReleaseAllPanel();

    // Inspection.
    APanelViewBase* Top() const;
    size_t StackSize() const { return panelStack.size(); }
    // A loaded panel that is still alive, or nullptr.
    APanelViewBase* Loaded(const std::string& name) const;

    std::map<std::string, engine::Handle<APanelViewBase>> panelDict;
    std::vector<engine::Handle<APanelViewBase>> panelStack;
    engine::Handle<engine::Node> uiRootView;
    const std::string uiRootName = "UIRoot";
    const std::string uiResorucePath = "UI/";

private:
    using Loader = std::function<APanelViewBase*(const std::string& name)>;
    void Push(const std::string& panelType, const Loader& load);
    APanelViewBase* GetPanel(const std::string& panelName, const Loader& load);
    APanelViewBase* Load(const std::string& name,
                         const std::function<APanelViewBase*(engine::Node&)>& attach);
};
