#include "engine/core/World.h"

#include <algorithm>
#include <exception>

#include "engine/core/Assert.h"
#include "engine/core/HandleSnapshot.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scheduler.h"

namespace engine {

bool CallHandler(Component& c, const char* what, void (Component::*handler)()) {
    try {
        (c.*handler)();
        return true;
    } catch (const std::exception& e) {
        Log::Error(std::string("Exception in ") + c.TypeName() + "." + what + " on " + c.GetNode().Path() +
                   ": " + e.what());
    } catch (...) {
        Log::Error(std::string("Unknown exception in ") + c.TypeName() + "." + what);
    }
    return false;
}

World::World() = default;

World::~World() {
    // Runs in the destructor body, while the roots, tick lists and queues still exist for the
    // handlers to use. A scheduler that is set must still be alive here, because destruction calls
    // into it.
    DestroyAll();
}

Node* World::CreateNode(std::string name, Node* parent) {
    std::unique_ptr<Node> node(new Node(*this, std::move(name)));
    // Ownership moves into a sibling list below, so the plain pointer is taken first.
    Node* raw = node.get();
    raw->parent = parent;
    if (parent) {
        parent->children.push_back(std::move(node));
    } else {
        roots.push_back(std::move(node));
    }
    raw->RefreshActive();
    return raw;
}

namespace {

// Depth-first, a node before its children. An inactive node ends the search of its whole branch,
// and the first match wins.
Node* FindByName(const Node& node, std::string_view name) {
    if (!node.ActiveInHierarchy()) return nullptr;
    if (node.Name() == name) return const_cast<Node*>(&node);
    for (const auto& child : node.Children()) {
        if (Node* found = FindByName(*child, name)) return found;
    }
    return nullptr;
}

// A node that matches the first name but lacks an active node at the rest of the path does not end
// the search. For "A/B", a root A without B is passed over and an A deeper inside it can still
// match.
Node* FindByPath(const Node& node, std::string_view first, std::string_view rest) {
    if (!node.ActiveInHierarchy()) return nullptr;
    if (node.Name() == first) {
        Node* found = node.Find(rest);
        if (found && found->ActiveInHierarchy()) return found;
    }
    for (const auto& child : node.Children()) {
        if (Node* found = FindByPath(*child, first, rest)) return found;
    }
    return nullptr;
}

// With firstOnly, out must be empty on entry, since a non-empty out is what tells the outer calls
// to stop.
void CollectTag(const Node& node, std::string_view tag, std::vector<Node*>& out, bool firstOnly) {
    if (!node.ActiveInHierarchy()) return;
    if (node.Tag() == tag) {
        out.push_back(const_cast<Node*>(&node));
        if (firstOnly) return;
    }
    for (const auto& child : node.Children()) {
        CollectTag(*child, tag, out, firstOnly);
        if (firstOnly && !out.empty()) return;
    }
}

// Takes inactive nodes too, unlike the searches above.
void CollectAll(const Node& node, std::vector<Node*>& out) {
    out.push_back(const_cast<Node*>(&node));
    for (const auto& child : node.Children())
        CollectAll(*child, out);
}

}  // namespace

Node* World::Find(std::string_view nameOrPath) const {
    std::string_view path = nameOrPath;
    // One leading slash is dropped and does not tie the path to a root: "/ENV/InitPoint" becomes
    // first name "ENV" and rest "InitPoint", and "ENV" may sit at any depth.
    if (!path.empty() && path.front() == '/') path.remove_prefix(1);
    size_t slash = path.find('/');
    for (const auto& root : roots) {
        Node* found = slash == std::string_view::npos
                          ? FindByName(*root, path)
                          : FindByPath(*root, path.substr(0, slash), path.substr(slash + 1));
        if (found) return found;
    }
    return nullptr;
}

Node* World::FindWithTag(std::string_view tag) const {
    std::vector<Node*> out;
    for (const auto& root : roots) {
        CollectTag(*root, tag, out, true);
        if (!out.empty()) return out.front();
    }
    return nullptr;
}

std::vector<Node*> World::FindAllWithTag(std::string_view tag) const {
    std::vector<Node*> out;
    for (const auto& root : roots)
        CollectTag(*root, tag, out, false);
    return out;
}

std::vector<Node*> World::AllNodes() const {
    std::vector<Node*> out;
    for (const auto& root : roots)
        CollectAll(*root, out);
    return out;
}

void World::KeepAcrossLoads(Node* node) {
    if (!node) return;
    // The mark goes on the topmost node because UnloadScene reads it on roots only.
    node->Root()->keepAcrossLoads = true;
}

// --- Lifecycle ---------------------------------------------------------------

void World::ActivateComponent(Component& c) {
    if (c.destroying) return;
    // OnCreate may destroy the component; the handle then turns null and c must not be touched
    // again.
    Handle<Component> self(&c);
    if (!c.created) {
        // Set before the call, so a nested activation from inside OnCreate does not run it twice.
        c.created = true;
        CallHandler(c, "OnCreate", &Component::OnCreate);
        if (!self) return;
    }
    // Tested after OnCreate, which may have disabled the component, deactivated its node or
    // already made it live through a nested call. A disabled component thus gets OnCreate but not
    // OnEnable.
    if (c.live || !c.enabled || c.destroying || !c.node->activeInHierarchy) return;
    c.live = true;
    AddToTicks(c);
    // startQueued keeps a component that is switched off and on before its Start from being queued
    // twice.
    if (!c.started && !c.startQueued) {
        c.startQueued = true;
        pendingStart.emplace_back(&c);
    }
    CallHandler(c, "OnEnable", &Component::OnEnable);
}

void World::DeactivateComponent(Component& c, bool nodeDeactivated) {
    // Routines stop when the node goes inactive or the component is destroyed, even if the
    // component was not live. Disabling the component alone leaves them running.
    if (nodeDeactivated && scheduler) scheduler->StopRoutines(c);
    if (!c.live) return;
    // Cleared before OnDisable, so a nested deactivation returns early instead of calling the
    // handler again.
    c.live = false;
    RemoveFromTicks(c);
    CallHandler(c, "OnDisable", &Component::OnDisable);
}

void World::AddToTicks(Component& c) {
    for (int list = 0; list < 3; ++list) {
        // Bit number list of tickFlags selects the list: a value of 5 joins lists 0 and 2, Update
        // and LateUpdate. A slot of 0 or more means the component is already listed.
        if (!(c.tickFlags & (1 << list)) || c.tickSlot[list] >= 0) continue;
        SW_ASSERT(passDepth[list] > 0 || ticks[list].size() == members[list].size(),
                  "between passes every tick member has its run entry");
        c.tickSlot[list] = static_cast<int32_t>(members[list].size());
        members[list].push_back(&c);
        // During a pass only members grows, because growing ticks could move the array the pass is
        // reading. Compact adds the entry afterwards.
        if (passDepth[list] == 0) ticks[list].push_back(c.started ? &c : &idle);
    }
}

void World::RemoveFromTicks(Component& c) {
    for (int list = 0; list < 3; ++list) {
        if (c.tickSlot[list] < 0) continue;
        SW_ASSERT(static_cast<size_t>(c.tickSlot[list]) < members[list].size() &&
                      members[list][c.tickSlot[list]] == &c,
                  "a component's tick slot holds that component");
        // The place is emptied rather than erased, so the slots of the components behind it stay
        // right until Compact.
        members[list][c.tickSlot[list]] = nullptr;
        // Must come before the slot is reset, since SetRunEntry finds the entry through it. A
        // running pass reads the same array, so it meets idle here if it has not got this far yet.
        SetRunEntry(list, c, &idle);
        c.tickSlot[list] = -1;
        ticksDirty[list] = true;
    }
}

void World::SetRunEntry(int list, Component& c, Component* entry) {
    auto slot = static_cast<size_t>(c.tickSlot[list]);
    // A component listed during a pass has a slot beyond the end of ticks and no entry to change
    // yet; Compact later picks the right one from its started flag.
    if (slot < ticks[list].size()) ticks[list][slot] = entry;
}

void World::Compact(int list) {
    SW_ASSERT(passDepth[list] == 0, "a tick list is compacted only between its passes");
    auto& m = members[list];
    auto& v = ticks[list];
    // Catches up with components listed during the pass. This is needed even when nothing was
    // removed, so it precedes the dirty check.
    for (size_t i = v.size(); i < m.size(); ++i)
        v.push_back(m[i] && m[i]->started ? m[i] : &idle);
    if (!ticksDirty[list]) return;
    size_t out = 0;
    for (size_t i = 0; i < m.size(); ++i) {
        // Closes the gaps in place and keeps the tick order: members A, null, C become A, C, and
        // the slot of C goes from 2 to 1.
        if (!m[i]) continue;
        m[i]->tickSlot[list] = static_cast<int32_t>(out);
        m[out] = m[i];
        v[out++] = v[i];
    }
    m.resize(out);
    v.resize(out);
    ticksDirty[list] = false;
}

void World::StartPending() {
    // Starts queued while starting (a Start that attaches components) run in this pass too.
    for (size_t i = 0; i < pendingStart.size(); ++i) {
        Component* c = pendingStart[i].Get();
        if (!c) continue;
        // Cleared before the checks, so a component that was disabled while waiting is queued
        // again at its next activation.
        c->startQueued = false;
        if (c->started || !c->live) continue;
        // Set before Start runs, so a Start that throws is not repeated, and the component ticks
        // from the next pass on.
        c->started = true;
        for (int list = 0; list < 3; ++list) {
            if (c->tickSlot[list] >= 0) SetRunEntry(list, *c, c);
        }
        CallHandler(*c, "Start", &Component::Start);
    }
    pendingStart.clear();
}

// The pass loop is a handful of instructions; where one build happens to
// place it across a 64-byte code line, it costs a fifth more per component,
// so the loop is aligned to a line of its own.
#if defined(__GNUC__) && !defined(__clang__)
#define SW_ALIGNED_LOOPS [[gnu::optimize("align-loops=64")]]
#else
#define SW_ALIGNED_LOOPS
#endif

// Calls one handler on each entry of a list as it stood at the start. The try block is inside the
// loop, so an exception costs one component its tick and not the rest of the pass.
template <void (Component::*Handler)()>
SW_ALIGNED_LOOPS void World::RunTicks(int list, const char* what) {
    // Components added during the pass are not ticked before the next pass;
    // removed ones leave idle in their place until the list is compacted.
    Component* const* run = ticks[list].data();
    const size_t count = ticks[list].size();
    // A raised depth makes AddToTicks leave the run array alone while it is being read.
    ++passDepth[list];
    for (size_t i = 0; i < count; ++i) {
        Component* c = run[i];
        try {
            (c->*Handler)();
        } catch (const std::exception& e) {
            Log::Error(std::string("Exception in ") + c->TypeName() + "." + what + ": " + e.what());
        } catch (...) {
            Log::Error(std::string("Unknown exception in ") + what);
        }
    }
    SW_ASSERT(passDepth[list] > 0, "a tick pass ends once for each start");
    // A handler may start another pass over the same list; only the outermost one compacts, as the
    // others still have a reader above them.
    if (--passDepth[list] == 0) Compact(list);
}

void World::FixedTick() {
    RunTicks<&Component::FixedUpdate>(FixedList, "FixedUpdate");
}
void World::FrameTick() {
    RunTicks<&Component::Update>(UpdateList, "Update");
}
void World::LateTick() {
    RunTicks<&Component::LateUpdate>(LateList, "LateUpdate");
}

// --- Destruction -------------------------------------------------------------

void World::Destroy(Node* node) {
    // The flag makes repeated requests harmless: an object enters the queue once.
    if (!node || node->destroying) return;
    node->destroying = true;
    destroyNodes.emplace_back(node);
}

void World::Destroy(Component* component) {
    if (!component || component->destroying) return;
    component->destroying = true;
    destroyComponents.emplace_back(component);
}

void World::DestroyImmediate(Node* node) {
    if (!node) return;
    // The flag is not tested here, so a node already queued can still be destroyed now; its queued
    // handle is then null when the flush reaches it.
    node->destroying = true;
    DestroyNodeNow(*node);
}

void World::DestroyImmediate(Component* component) {
    if (!component) return;
    component->destroying = true;
    DestroyComponentNow(*component);
}

void World::FlushDestroyed() {
    // Handlers run here may destroy more; keep going until nothing is queued.
    while (!destroyNodes.empty() || !destroyComponents.empty()) {
        // The queue is moved to a local first, because handlers may add to destroyComponents
        // during the loop. Those additions wait for the next round.
        auto comps = std::move(destroyComponents);
        destroyComponents.clear();
        for (auto& h : comps) {
            if (Component* c = h.Get()) DestroyComponentNow(*c);
        }
        auto nodes = std::move(destroyNodes);
        destroyNodes.clear();
        DestroyNodes(nodes);
    }
}

void World::DeactivateForDestroy(Node& node) {
    if (node.activeInHierarchy) {
        // Cleared before OnDisable runs, so a handler that enables a component here cannot make it
        // live again.
        node.activeInHierarchy = false;
        const HandleSnapshot<Component> comps(node.components, [](const auto& c) { return c.get(); });
        for (size_t i = 0; i < comps.Size(); ++i) {
            if (Component* c = comps.Get(i)) DeactivateComponent(*c, true);
        }
    }
    const HandleSnapshot<Node> kids(node.children, [](const auto& child) { return child.get(); });
    for (size_t i = 0; i < kids.Size(); ++i) {
        // A released child has already had its handlers run in the current batch, so it is
        // skipped.
        if (Node* child = kids.Get(i); child && !child->released) {
            child->destroying = true;
            DeactivateForDestroy(*child);
        }
    }
}

// A second walk after DeactivateForDestroy, parents before children, so the OnDisable calls of the
// whole branch come before its first OnDestroy. A component that never got OnCreate gets no
// OnDestroy either.
void World::CallDestroyHandlers(Node& node) {
    const HandleSnapshot<Component> comps(node.components, [](const auto& c) { return c.get(); });
    for (size_t i = 0; i < comps.Size(); ++i) {
        Component* c = comps.Get(i);
        if (!c) continue;
        c->destroying = true;
        if (scheduler) scheduler->CancelOwner(*c);
        if (c->created) CallHandler(*c, "OnDestroy", &Component::OnDestroy);
    }
    const HandleSnapshot<Node> kids(node.children, [](const auto& child) { return child.get(); });
    for (size_t i = 0; i < kids.Size(); ++i) {
        if (Node* child = kids.Get(i); child && !child->released) CallDestroyHandlers(*child);
    }
}

bool World::Released(const Node& node) {
    // Ancestors count because a parent's handler walk covers its children. If a batch holds P and
    // then its child C, C is skipped once P is released.
    for (const Node* n = &node; n; n = n->parent) {
        if (n->released) return true;
    }
    return false;
}

bool World::RunDestroyHandlers(Node& node) {
    Handle<Node> self(&node);
    node.destroying = true;
    DeactivateForDestroy(node);
    // An OnDisable may have destroyed the node, which must not be walked after that.
    if (!self) return false;
    CallDestroyHandlers(node);
    return static_cast<bool>(self);
}

void World::DestroyNodeNow(Node& node) {
    // A node waiting in a batch stays put, since DestroyNodes still holds a plain pointer to it.
    if (Released(node)) return;
    if (!RunDestroyHandlers(node)) return;
    std::unique_ptr<Node> owned = Detach(node);
    // The tick lists hold plain pointers, so a component that a handler listed again must leave
    // them before it is freed.
    for (auto& c : node.components)
        RemoveFromTicks(*c);
    owned.reset();
}

void World::DestroyNodes(const std::vector<Handle<Node>>& nodes) {
    std::vector<Node*> released;
    for (const auto& h : nodes) {
        Node* n = h.Get();
        if (!n || Released(*n) || !RunDestroyHandlers(*n)) continue;
        // Set as soon as the handlers are done. It keeps later entries and nested destroy calls
        // from handling or freeing this node before the batch ends.
        n->released = true;
        released.push_back(n);
    }
    ReleaseNodes(released);
}

void World::ReleaseNodes(const std::vector<Node*>& nodes) {
    if (nodes.empty()) return;
    // Handlers may have moved a node since; it leaves the list it is in now.
    std::vector<Node*> parents;
    parents.reserve(nodes.size());
    for (Node* n : nodes)
        parents.push_back(n->parent);
    // Sorting brings equal parents together for unique, so each sibling list is walked once. A
    // null parent stands for the roots.
    std::sort(parents.begin(), parents.end());
    parents.erase(std::unique(parents.begin(), parents.end()), parents.end());
    // Keeps released nodes alive until all lists are done, including one that is itself the parent
    // of another node in the batch.
    std::vector<std::unique_ptr<Node>> owned;
    owned.reserve(nodes.size());
    for (Node* parent : parents) {
        auto& list = parent ? parent->children : roots;
        size_t kept = 0;
        for (size_t i = 0; i < list.size(); ++i) {
            if (list[i]->released) {
                owned.push_back(std::move(list[i]));
            } else {
                if (kept != i) list[kept] = std::move(list[i]);
                ++kept;
            }
        }
        // Cuts off the tail, whose pointers have been moved forward or into owned.
        list.resize(kept);
    }
    for (auto& n : owned) {
        for (auto& c : n->components)
            RemoveFromTicks(*c);
    }
    owned.clear();
}

void World::DestroyComponentNow(Component& c) {
    Handle<Component> self(&c);
    c.destroying = true;
    DeactivateComponent(c, true);
    if (!self) return;
    if (scheduler) scheduler->CancelOwner(c);
    if (c.created) CallHandler(c, "OnDestroy", &Component::OnDestroy);
    // OnDestroy may have destroyed the component through a nested call, so the handle is checked a
    // second time.
    if (!self) return;
    RemoveFromTicks(c);
    auto& list = c.node->components;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &c; });
    if (it != list.end()) list.erase(it);
}

std::unique_ptr<Node> World::Detach(Node& node) {
    auto& list = node.parent ? node.parent->children : roots;
    // From the back: teardown goes last to first, and a node re-parented is most often the newest.
    auto rit = std::find_if(list.rbegin(), list.rend(), [&](const auto& p) { return p.get() == &node; });
    if (rit == list.rend()) return nullptr;
    // The base of a reverse iterator lies one past its element: for index 1 it points at index 2,
    // hence the step back.
    auto it = std::prev(rit.base());
    std::unique_ptr<Node> owned = std::move(*it);
    list.erase(it);
    return owned;
}

void World::UnloadScene() {
    // Handles are collected first because the handlers may change roots during the batch.
    std::vector<Handle<Node>> doomed;
    for (auto& root : roots) {
        if (!root->keepAcrossLoads) doomed.emplace_back(root.get());
    }
    DestroyNodes(doomed);
    // Also finishes what the handlers queued, so it is gone before this returns.
    FlushDestroyed();
}

void World::DestroyAll() {
    // Reads the last root afresh each round, since handlers may add or remove roots. Roots kept
    // across loads go as well.
    while (!roots.empty()) {
        Node* n = roots.back().get();
        DestroyImmediate(n);
        // If the call left the node in place, it is dropped here, or the loop would not end.
        if (!roots.empty() && roots.back().get() == n) roots.pop_back();
    }
    destroyNodes.clear();
    destroyComponents.clear();
    pendingStart.clear();
}

void World::BroadcastQuit() {
    // Collected before the first call, so a handler may destroy other components; their handles
    // then read null. Created components on inactive nodes are included.
    std::vector<Handle<Component>> comps;
    for (Node* n : AllNodes()) {
        for (auto& c : n->components) {
            if (c->created && !c->destroying) comps.emplace_back(c.get());
        }
    }
    for (auto& h : comps) {
        if (Component* c = h.Get()) CallHandler(*c, "OnApplicationQuit", &Component::OnApplicationQuit);
    }
}

void World::BroadcastPause(bool paused) {
    std::vector<Handle<Component>> comps;
    for (Node* n : AllNodes()) {
        for (auto& c : n->components) {
            if (c->created && !c->destroying) comps.emplace_back(c.get());
        }
    }
    for (auto& h : comps) {
        Component* c = h.Get();
        if (!c) continue;
        // Called directly because CallHandler takes only handlers without parameters.
        try {
            c->OnApplicationPause(paused);
        } catch (const std::exception& e) {
            Log::Error(std::string("Exception in ") + c->TypeName() + ".OnApplicationPause: " + e.what());
        }
    }
}

}  // namespace engine
