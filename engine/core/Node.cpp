/*
 * Maintains the node tree: the order and ownership of children, the active state that runs down
 * it, and lookups by name or path. A node is owned by its sibling list, either its parent's
 * children or the world's roots, while the parent pointer is a plain back reference, so a move has
 * to change both. Changes of the own flag or the parent end in RefreshActive, which compares the
 * wanted state with the stored one and has the world activate or deactivate the components.
 * Handlers run in that step and may change the tree, so its loops check each entry again before
 * using it.
 */
#include "engine/core/Node.h"

#include <algorithm>

#include "engine/core/Assert.h"
#include "engine/core/HandleSnapshot.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/SlabPool.h"
#include "engine/core/World.h"

namespace engine {

namespace {

SlabPool& NodePool() {
    // Never destroyed: nodes freed during static teardown still find it.
    static auto* pool = new SlabPool(sizeof(Node));
    return *pool;
}

}  // namespace

// One slot size is enough because Node is final, so no larger subclass can ask for memory here.
void* Node::operator new(size_t bytes, std::align_val_t align) {
    SW_ASSERT(bytes == sizeof(Node) && static_cast<size_t>(align) <= 64, "a node fills one slab slot");
    return NodePool().Allocate();
}

void Node::operator delete(void* p, std::align_val_t) noexcept {
    NodePool().Free(p);
}

Node::Node(World& owner, std::string nodeName) : world(&owner), name(std::move(nodeName)) {}

Node::~Node() {
    // Children first, then own components; handles to all of them read as gone.
    children.clear();
    components.clear();
}

void Node::SetLayer(std::string_view layerName) {
    int value = Layers::NameToLayer(layerName);
    if (value < 0) {
        Log::Warning("Unknown layer \"" + std::string(layerName) + "\" on node " + name);
        return;
    }
    SetLayer(value);
}

void Node::SetActive(bool value) {
    if (activeSelf == value) return;
    activeSelf = value;
    RefreshActive();
}

// A node is active when its own flag is set, it is not being destroyed and its parent is active. A
// child switched on under an inactive parent therefore stays inactive until the parent comes on
// and this walk reaches it.
void Node::RefreshActive() {
    bool now = activeSelf && !destroying && (parent ? parent->activeInHierarchy : true);
    // The children depend on this node only through this value, so when it is unchanged the branch
    // below needs no visit.
    if (now == activeInHierarchy) return;
    activeInHierarchy = now;
    // Handlers may add or remove components and children: walk snapshots.
    const HandleSnapshot<Component> comps(components, [](const auto& c) { return c.get(); });
    for (size_t i = 0; i < comps.Size(); ++i) {
        Component* c = comps.Get(i);
        // Skips entries that a handler removed after the snapshot was taken.
        if (!c || c->node != this) continue;
        if (activeInHierarchy != now) break;  // a handler flipped us back
        if (now) {
            world->ActivateComponent(*c);
        } else {
            world->DeactivateComponent(*c, true);
        }
    }
    const HandleSnapshot<Node> kids(children, [](const auto& child) { return child.get(); });
    for (size_t i = 0; i < kids.Size(); ++i) {
        Node* child = kids.Get(i);
        // The child reads this node's state as it is now, so if a handler flipped it back, the
        // child follows the later state and not the one this call began with.
        if (child && child->parent == this) child->RefreshActive();
    }
}

int Node::SiblingIndex() const {
    const auto& list = const_cast<Node*>(this)->SiblingList();
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == this) return static_cast<int>(i);
    }
    return -1;
}

std::vector<std::unique_ptr<Node>>& Node::SiblingList() {
    return parent ? parent->children : world->roots;
}

// The index is the final position, clamped to the list: in [A, B, C, D], moving A to 2 gives [B,
// C, A, D].
void Node::SetSiblingIndex(int index) {
    auto& list = SiblingList();
    int current = SiblingIndex();
    if (current < 0) return;
    index = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    if (index == current) return;
    // Ownership is taken out first, so the erase removes an empty slot instead of destroying the
    // node.
    auto self = std::move(list[current]);
    list.erase(list.begin() + current);
    list.insert(list.begin() + index, std::move(self));
}

void Node::SetAsLastSibling() {
    SetSiblingIndex(static_cast<int>(SiblingList().size()) - 1);
}

// A node counts as a child of itself, which is how SetParent also refuses to make a node its own
// parent. A null ancestor gives false.
bool Node::IsChildOf(const Node* ancestor) const {
    for (const Node* n = this; n; n = n->parent) {
        if (n == ancestor) return true;
    }
    return false;
}

Node* Node::Root() {
    Node* n = this;
    while (n->parent)
        n = n->parent;
    return n;
}

void Node::SetParent(Node* newParent, bool keepWorld) {
    if (newParent == parent) return;
    if (newParent && newParent->IsChildOf(this)) {
        Log::Error("Cannot make " + name + " a child of its own descendant " + newParent->name);
        return;
    }
    if (newParent && &newParent->GetWorld() != world) {
        Log::Error("Cannot re-parent " + name + " into another world");
        return;
    }
    // The world placement depends on the old parent chain, so it is read before the node is
    // detached.
    glm::vec3 pos = transform.Position();
    glm::quat rot = transform.Rotation();
    glm::vec3 scale = transform.LossyScale();

    // Until it is pushed into the new list, this local pointer is the node's owner.
    std::unique_ptr<Node> self = world->Detach(*this);
    parent = newParent;
    if (newParent) {
        newParent->children.push_back(std::move(self));
        keepAcrossLoads = false;
    } else {
        world->roots.push_back(std::move(self));
    }
    if (keepWorld) {
        transform.SetPosition(pos);
        transform.SetRotation(rot);
        glm::vec3 parentScale = newParent ? newParent->transform.LossyScale() : glm::vec3(1.0f);
        glm::vec3 local = scale;
        // World scale 6 under a parent scale of 2 becomes local 3. An axis where the parent's
        // scale is zero cannot be divided out and takes the world value.
        for (int i = 0; i < 3; ++i)
            local[i] = parentScale[i] != 0.0f ? scale[i] / parentScale[i] : scale[i];
        transform.SetLocalScale(local);
    } else {
        transform.MarkDirty();
    }
    // Comes last, so handlers woken by an active new parent, or stopped by an inactive one, run
    // with the node already in its new list and place.
    RefreshActive();
}

Node* Node::FindChild(std::string_view childName) const {
    for (const auto& child : children) {
        if (child->name == childName) return child.get();
    }
    return nullptr;
}

// Empty parts are skipped, so "/A//B" finds the same node as "A/B". Each step takes the first
// child of that name and does not go back to try a later sibling with the same name.
Node* Node::Find(std::string_view path) const {
    const Node* current = this;
    size_t start = 0;
    while (current && start <= path.size()) {
        size_t end = path.find('/', start);
        std::string_view part =
            path.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (!part.empty()) current = current->FindChild(part);
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    // An empty path gives this node itself, while a path of slashes alone names no child and gives
    // nullptr.
    return current == this && !path.empty() ? nullptr : const_cast<Node*>(current);
}

std::string Node::Path() const {
    std::string out = name;
    for (const Node* n = parent; n; n = n->parent)
        out = n->name + "/" + out;
    return out;
}

// The back pointer and the list entry are set before activation, so handlers already find the
// component on its node. On an inactive node, activation waits until RefreshActive switches the
// node on.
Component* Node::Attach(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->node = this;
    components.push_back(std::move(component));
    if (activeInHierarchy) world->ActivateComponent(*c);
    return c;
}

}  // namespace engine
