/*
 * Keeps a dictionary of loaded panels by name and a stack of open ones, both holding handles that
 * can turn empty when a node is destroyed. Pushing takes a panel from the dictionary or loads it,
 * pauses the one below and enters the new one; popping reverses that but does not itself unload
 * the panel. Releasing destroys it, and only once it is off the stack.
 */
#include "views/UIManager.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"

UIManager::UIManager() {
    InitUIRoot();
}

// A root already in the world is reused; the template is instantiated only when none is found.
void UIManager::InitUIRoot() {
    engine::Engine& e = engine::Engine::Current();
    engine::Node* root = e.world.Find(uiRootName);
    if (!root) {
        if (auto t = e.resources.LoadTemplate(uiResorucePath + uiRootName)) root = engine::Instantiate(*t);
    }
    if (!root) engine::Log::Error("No UI root: neither a node \"UIRoot\" nor the template UI/UIRoot");
    uiRootView = engine::Handle<engine::Node>(root);
}

APanelViewBase* UIManager::Loaded(const std::string& name) const {
    auto it = panelDict.find(name);
    return it == panelDict.end() ? nullptr : it->second.Get();
}

// Null both for an empty stack and for a top panel that has been destroyed.
APanelViewBase* UIManager::Top() const {
    return panelStack.empty() ? nullptr : panelStack.back().Get();
}

void UIManager::Push(const std::string& panelType, const Loader& load) {
    APanelViewBase* top = Top();
    APanelViewBase* named = Loaded(panelType);
    if (top && named == top) return;
    APanelViewBase* panel = GetPanel(panelType, load);
    // A panel that fails to load leaves the top as it was, not paused with nothing above it.
    if (!panel) return;
    if (top) top->OnPause();
    // A reused panel still has its old place among its siblings, so it is moved to the end.
    panel->GetNode().SetAsLastSibling();
    panel->OnEnter();
    panelStack.emplace_back(panel);
}

void UIManager::PushPanel(const std::string& viewClass, const std::string& panelType) {
    Push(panelType, [this, viewClass](const std::string& name) { return LoadPanel(viewClass, name); });
}

APanelViewBase* UIManager::GetPanel(const std::string& panelName, const Loader& load) {
    if (APanelViewBase* panel = Loaded(panelName)) return panel;
    // A stale entry (its node went with a scene) is replaced by the new load.
    return load(panelName);
}

APanelViewBase* UIManager::Load(const std::string& name,
                                const std::function<APanelViewBase*(engine::Node&)>& attach) {
    engine::Engine& e = engine::Engine::Current();
    auto t = e.resources.LoadTemplate(uiResorucePath + name);
    if (!t) {
        engine::Log::Error("Cannot load the panel " + name + " (UI/" + name + ")");
        return nullptr;
    }
    engine::Node* node = engine::Instantiate(*t);
    if (!node) return nullptr;
    // The panel is recorded only after attach succeeds, so a failure here leaves neither a node
    // nor an entry.
    APanelViewBase* view = attach(*node);
    if (!view) {
        e.world.Destroy(node);
        return nullptr;
    }
    node->SetParent(uiRootView.Get(), false);
    panelDict[name] = engine::Handle<APanelViewBase>(view);
    return view;
}

APanelViewBase* UIManager::LoadPanel(const std::string& viewClass, const std::string& name) {
    const engine::ComponentType* type = engine::ComponentRegistry::Global().Find(viewClass);
    if (!type || !type->create) {
        engine::Log::Error("The view class " + viewClass + " of the panel " + name + " is not registered");
        return nullptr;
    }
    return Load(name, [type, &viewClass](engine::Node& node) -> APanelViewBase* {
        std::unique_ptr<engine::Component> made = type->create();
        // Checked before attaching, since the static_cast below relies on it. An object of the
        // wrong class is freed with made, and Load destroys the node.
        if (!dynamic_cast<APanelViewBase*>(made.get())) {
            engine::Log::Error(viewClass + " is not a panel view");
            return nullptr;
        }
        return static_cast<APanelViewBase*>(node.Attach(std::move(made)));
    });
}

void UIManager::PopPanel() {
    if (panelStack.empty()) return;
    engine::Handle<APanelViewBase> top = panelStack.back();
    // Popped before OnExit, because ReleasePanel refuses a panel that is still on the stack.
    panelStack.pop_back();
    if (APanelViewBase* panel = top.Get()) {
        // A panel already dropped from the dictionary gets no OnExit, but the one below still
        // resumes.
        bool inDict =
            std::any_of(panelDict.begin(), panelDict.end(), [&](const auto& p) { return p.second == top; });
        if (inDict) panel->OnExit();
    }
    if (APanelViewBase* below = Top()) below->OnResume();
}

void UIManager::ReleasePanel(const std::string& panelName) {
    auto it = panelDict.find(panelName);
    if (it == panelDict.end()) return;
    engine::Handle<APanelViewBase> panel = it->second;
    if (std::find(panelStack.begin(), panelStack.end(), panel) != panelStack.end()) return;
    // An empty handle has nothing to destroy; just the entry goes.
    if (APanelViewBase* view = panel.Get()) view->GetNode().GetWorld().Destroy(&view->GetNode());
    panelDict.erase(it);
}

void UIManager::ReleaseAllPanel() {
    // Cleared first, or ReleasePanel would skip the open panels; they get no OnExit on this path.
    panelStack.clear();
    // The names are copied because ReleasePanel erases from the dictionary, which would invalidate
    // a loop running over it.
    std::vector<std::string> names;
    for (const auto& [name, panel] : panelDict)
        names.push_back(name);
    for (const auto& name : names)
        ReleasePanel(name);
}
