#pragma once
// Component: behaviour attached to a node. The engine calls the lifecycle
// handlers below; a component overrides the ones it needs. A component that
// does not override Update, FixedUpdate or LateUpdate is never visited by that
// tick, and a disabled component leaves the tick lists altogether.
//
// Handler order for one component:
//   OnCreate -> OnEnable -> Start -> (FixedUpdate* Update LateUpdate)* ... -> OnDisable -> OnDestroy
// with OnEnable/OnDisable again whenever it is enabled/disabled or its node is
// activated/deactivated, and OnApplicationPause/OnApplicationQuit broadcast to
// every created component.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <new>
#include <string>
#include <type_traits>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"

namespace engine {

class Node;
class Transform;
class Routine;
struct TimedCallId;

namespace detail {
enum TickFlag : uint8_t { TickUpdate = 1, TickFixed = 2, TickLate = 4 };
}

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    // Components live in size-class slabs in creation order, so a tick list
    // walks memory forwards instead of hopping between heap blocks.
    static void* operator new(std::size_t bytes);
    static void operator delete(void* p, std::size_t bytes) noexcept;
    static void* operator new(std::size_t bytes, std::align_val_t align) {
        return ::operator new(bytes, align);
    }
    // The unsized global form: the sized one needs -fsized-deallocation under clang.
    static void operator delete(void* p, std::size_t, std::align_val_t align) noexcept {
        ::operator delete(p, align);
    }
    static void* operator new(std::size_t, void* place) noexcept { return place; }
    static void operator delete(void*, void*) noexcept {}

    Node& GetNode() const { return *node; }
    Transform& GetTransform() const;

    bool Enabled() const { return enabled; }
    // Takes effect at once: OnEnable/OnDisable run inside this call when the node is active.
    void SetEnabled(bool value);
    // Enabled, created and on an active node: the component is receiving ticks.
    bool IsActiveAndEnabled() const { return live; }
    bool HasStarted() const { return started; }
    bool IsDestroying() const { return destroying; }

    // The registered class name ("EnemyManager"), or the C++ name if unregistered.
    std::string TypeName() const;

    // --- Lifecycle handlers -------------------------------------------------
    // Creation: runs once, when the component is attached to an active node or
    // when its node first becomes active. Components attached by the same
    // template already exist and have their settings; a component attached in
    // code runs this inside the attaching call.
    virtual void OnCreate() {}
    // Each time the component starts receiving ticks (enabled on an active node).
    virtual void OnEnable() {}
    // Each time it stops receiving ticks; also before OnDestroy.
    virtual void OnDisable() {}
    // Once, before the component's first tick of any kind. Every component
    // created in the same frame has run OnCreate by now.
    virtual void Start() {}
    // Frame tick, once per frame.
    virtual void Update() {}
    // Physics tick: once per fixed step (several or none per frame), before
    // the physics simulation of that step.
    virtual void FixedUpdate() {}
    // After-frame tick: after every component's frame tick, timed calls,
    // routines, tweens and animation of this frame.
    virtual void LateUpdate() {}
    // When the component or its node is destroyed (at the end of the frame of
    // the Destroy call); only for components that ran OnCreate.
    virtual void OnDestroy() {}
    // When the application quits (explicit quit or window close).
    virtual void OnApplicationQuit() {}
    // When the application goes to the background (true) and comes back (false).
    virtual void OnApplicationPause(bool /*paused*/) {}

    // --- Helpers ------------------------------------------------------------
    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    // Timed calls on game time, owned by this component (cancelled when it is destroyed).
    void Invoke(std::function<void()> call, float delaySeconds);
    void InvokeRepeating(std::function<void()> call, float delaySeconds, float intervalSeconds);
    void CancelInvoke();
    // Routines owned by this component: stopped when it is destroyed or its
    // node is deactivated (not when the component is merely disabled).
    void StartRoutine(Routine routine);
    void StopAllRoutines();

private:
    friend class Node;
    friend class World;
    friend class ComponentRegistry;
    Node* node = nullptr;
    bool enabled = true;
    bool created = false;     // OnCreate has run
    bool started = false;     // Start has run
    bool live = false;        // between OnEnable and OnDisable
    bool destroying = false;  // Destroy was called; gone at the end of the frame
    bool startQueued = false;
    uint8_t tickFlags = 0;
    int32_t tickSlot[3] = {-1, -1, -1};
};

namespace detail {
template <class T>
constexpr uint8_t TickFlagsOf() {
    uint8_t flags = 0;
    if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) flags |= TickUpdate;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) flags |= TickFixed;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) flags |= TickLate;
    return flags;
}
}  // namespace detail

}  // namespace engine
