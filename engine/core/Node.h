#pragma once
// Node: a scene object. It has a name, tag, layer, an own active flag, a
// transform, ordered children (owned) and components (owned). Features live in
// components; the node itself only holds the hierarchy.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/NodeAccess.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

class World;

class Node final : public Object {
public:
    ~Node() override;
    // Gives the node's slot back to its slab (operator new is private: only the world makes nodes).
    static void operator delete(void* p, std::align_val_t align) noexcept;

    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }
    const std::string& Tag() const { return tag; }
    void SetTag(std::string value) { tag = std::move(value); }
    bool CompareTag(std::string_view value) const { return tag == value; }
    int Layer() const { return layer; }
    void SetLayer(int value) {
        layer = value;
        transform.NotifyWatchers();
    }
    // By name from the layer table; an unknown name is logged and ignored.
    void SetLayer(std::string_view layerName);

    bool ActiveSelf() const { return activeSelf; }
    bool ActiveInHierarchy() const { return activeInHierarchy; }
    // Lifecycle handlers of the affected components run inside this call.
    void SetActive(bool value);

    Node* Parent() const { return parent; }
    size_t ChildCount() const { return children.size(); }
    // nullptr when out of range.
    Node* Child(size_t index) const { return index < children.size() ? children[index].get() : nullptr; }
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    // Re-parents; nullptr makes it a root. keepWorld keeps the world placement.
    void SetParent(Node* newParent, bool keepWorld = true);
    bool IsChildOf(const Node* ancestor) const;
    Node* Root();

    // Child by slash path relative to this node ("SabertoothLP/EyePoint"), inactive ones included.
    Node* Find(std::string_view path) const;
    // First direct child with that name.
    Node* FindChild(std::string_view childName) const;
    // Names from the scene root joined by "/".
    std::string Path() const;

    World& GetWorld() const { return *world; }
    bool IsDestroying() const { return destroying; }
    bool KeptAcrossLoads() const { return keepAcrossLoads; }

    // --- Components ---------------------------------------------------------
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        component->tickFlags = detail::TickFlagsOf<T>();
        return static_cast<T*>(Attach(std::move(component)));
    }
    // Attaches a component made elsewhere (the registry's factories); its tick
    // flags must already be set. Lifecycle as for AddComponent.
    Component* Attach(std::unique_ptr<Component> component);

    // First component that is a T (base classes match), or nullptr.
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components) {
            if (c->destroying) continue;
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components) {
            if (c->destroying) continue;
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        }
        return out;
    }
    // Self first, then children depth-first; inactive nodes only if asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (const auto& child : children) {
            if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    // Self first, then each parent up to the root.
    template <class T>
    T* GetComponentInParent() const {
        for (const Node* n = this; n; n = n->parent) {
            if (T* t = n->GetComponent<T>()) return t;
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }
    const std::vector<std::unique_ptr<Node>>& Children() const { return children; }

private:
    friend class World;
    friend class Component;
    Node(World& world, std::string name);
    // Nodes come from a slab of their own, side by side in creation order: a pass over a
    // scene's matrices then walks memory forwards instead of hopping between heap blocks.
    static void* operator new(size_t bytes, std::align_val_t align);

    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy) return;
        for (T* t : GetComponents<T>())
            out.push_back(t);
        for (const auto& child : children)
            child->CollectInChildren<T>(out, includeInactive);
    }
    void RefreshActive();
    std::vector<std::unique_ptr<Node>>& SiblingList();

    World* world;
    std::string name;
    std::string tag = "Untagged";
    int layer = 0;
    bool activeSelf = true;
    bool activeInHierarchy = false;
    bool destroying = false;
    bool keepAcrossLoads = false;
    // Its destroy handlers have run; it leaves its sibling list with the rest of its batch.
    bool released = false;
    Node* parent = nullptr;
    std::vector<std::unique_ptr<Node>> children;
    std::vector<std::unique_ptr<Component>> components;

public:
    // Last: its matrix is aligned to a cache line, and the fields above fill the space before it.
    Transform transform{*this};
};

}  // namespace engine
