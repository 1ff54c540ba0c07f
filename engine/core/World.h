#pragma once
// World: the live scene graph and the lifecycle of its components. It owns
// the root nodes (scene roots and roots kept across scene loads), runs the
// three tick lists and the deferred destruction queue.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/NodeAccess.h"

namespace engine {

class Node;
class Scheduler;

namespace detail {
// Out of line (NodeAccess.h), so that a file looking components up needs no whole Node.
template <class T>
T* ComponentInChildren(const Node& node, bool includeInactive) {
    return engine::FindComponentInChildren<T>(node, includeInactive);
}
template <class T>
std::vector<T*> ComponentsInChildren(const Node& node, bool includeInactive) {
    return engine::FindComponentsInChildren<T>(node, includeInactive);
}
}  // namespace detail

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // A new active node without components, last child of parent (or a new root).
    Node* CreateNode(std::string name, Node* parent = nullptr);
    const std::vector<std::unique_ptr<Node>>& Roots() const { return roots; }

    // An active node by name, or by slash path whose first name may be at any
    // depth ("ENV/InitPoint"); nullptr when none.
    Node* Find(std::string_view nameOrPath) const;
    Node* FindWithTag(std::string_view tag) const;
    std::vector<Node*> FindAllWithTag(std::string_view tag) const;
    template <class T>
    T* FindComponent(bool includeInactive = false) const {
        for (const auto& root : roots) {
            if (T* t = detail::ComponentInChildren<T>(*root, includeInactive)) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindComponents(bool includeInactive = false) const {
        std::vector<T*> out;
        for (const auto& root : roots) {
            for (T* t : detail::ComponentsInChildren<T>(*root, includeInactive))
                out.push_back(t);
        }
        return out;
    }
    // Every node, depth-first, roots in order.
    std::vector<Node*> AllNodes() const;

    // Deferred: takes effect in FlushDestroyed at the end of the frame.
    void Destroy(Node* node);
    void Destroy(Component* component);
    // Now: OnDisable/OnDestroy run inside this call. For scene unloads and tests.
    void DestroyImmediate(Node* node);
    void DestroyImmediate(Component* component);

    // Marks the node's root to survive scene loads.
    void KeepAcrossLoads(Node* node);

    // --- Frame steps, called by the engine's frame loop ----------------------
    // Runs Start for components that became live and have not started.
    void StartPending();
    void FixedTick();
    void FrameTick();
    void LateTick();
    void FlushDestroyed();
    // Destroys every root that is not kept across loads, now.
    void UnloadScene();
    void DestroyAll();
    void BroadcastQuit();
    void BroadcastPause(bool paused);

    void SetScheduler(Scheduler* value) { scheduler = value; }
    size_t TickListSize(int list) const { return members[list].size(); }

private:
    friend class Node;
    friend class Component;
    friend class Transform;

    enum List { UpdateList = 0, FixedList = 1, LateList = 2 };

    void ActivateComponent(Component& c);
    void DeactivateComponent(Component& c, bool nodeDeactivated);
    void AddToTicks(Component& c);
    void RemoveFromTicks(Component& c);
    void SetRunEntry(int list, Component& c, Component* entry);
    void Compact(int list);
    template <void (Component::*Handler)()>
    void RunTicks(int list, const char* what);
    void DestroyNodeNow(Node& node);
    // Destroys the nodes in order: every one's handlers first, then all leave their
    // sibling lists together, one pass over each list however many go.
    void DestroyNodes(const std::vector<Handle<Node>>& nodes);
    // Deactivates the node and runs its destroy handlers; false when a handler destroyed it.
    bool RunDestroyHandlers(Node& node);
    void ReleaseNodes(const std::vector<Node*>& nodes);
    // It, or a node above it, has run its handlers and waits to leave with its batch.
    static bool Released(const Node& node);
    void DestroyComponentNow(Component& c);
    void DeactivateForDestroy(Node& node);
    void CallDestroyHandlers(Node& node);
    std::unique_ptr<Node> Detach(Node& node);

    std::vector<std::unique_ptr<Node>> roots;
    // members holds every listed component in tick order, null where one
    // left; ticks is the same list as the pass reads it, with idle standing in
    // for a component that left or has not started. The pass calls every entry
    // without a check (the empty handlers of idle do nothing) through a pointer
    // it reads once, so ticks does not grow while a pass over it runs: entries
    // listed meanwhile join it after the pass.
    std::vector<Component*> members[3];
    std::vector<Component*> ticks[3];
    int passDepth[3] = {0, 0, 0};
    Component idle;
    bool ticksDirty[3] = {false, false, false};
    std::vector<Handle<Component>> pendingStart;
    std::vector<Handle<Node>> destroyNodes;
    std::vector<Handle<Component>> destroyComponents;
    Scheduler* scheduler = nullptr;
    uint64_t placementMarks = 0;  // counts transform marks, for their versions
};

// Runs a handler and logs what it throws, so one failing component does not
// stop the frame. Returns false when it threw.
bool CallHandler(Component& c, const char* what, void (Component::*handler)());

}  // namespace engine
