#pragma once
// What most files do with a node, without the whole Node: find its components, switch it on
// and off, name it in a message. Everything here runs out of line (NodeAccess.cpp), the
// component walks with the class test as a plain function made where the class is named, so
// a file that needs no more than this (or a node handle, Handle.h) does not recompile when
// Node.h changes. Each does what the Node member of the same name does.
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class Node;

namespace detail {
// The component as the class looked for, or nullptr.
using ComponentCast = void* (*)(Component&);
template <class T>
void* CastComponent(Component& c) {
    return dynamic_cast<T*>(&c);
}

// As Node::GetComponent, GetComponents, GetComponentInChildren, GetComponentsInChildren and
// GetComponentInParent.
void* FindComponent(const Node& node, ComponentCast cast);
void FindComponents(const Node& node, ComponentCast cast, std::vector<void*>& out);
void* FindComponentInChildren(const Node& node, bool includeInactive, ComponentCast cast);
void FindComponentsInChildren(const Node& node, bool includeInactive, ComponentCast cast,
                              std::vector<void*>& out);
void* FindComponentInParent(const Node& node, ComponentCast cast);

template <class T>
std::vector<T*> CastAll(const std::vector<void*>& found) {
    std::vector<T*> out;
    out.reserve(found.size());
    for (void* p : found)
        out.push_back(static_cast<T*>(p));
    return out;
}
}  // namespace detail

// A T on the node, or nullptr.
template <class T>
T* FindComponent(const Node& node) {
    return static_cast<T*>(detail::FindComponent(node, detail::CastComponent<T>));
}
template <class T>
std::vector<T*> FindComponents(const Node& node) {
    std::vector<void*> found;
    detail::FindComponents(node, detail::CastComponent<T>, found);
    return detail::CastAll<T>(found);
}
template <class T>
T* FindComponentInChildren(const Node& node, bool includeInactive = false) {
    return static_cast<T*>(detail::FindComponentInChildren(node, includeInactive, detail::CastComponent<T>));
}
template <class T>
std::vector<T*> FindComponentsInChildren(const Node& node, bool includeInactive = false) {
    std::vector<void*> found;
    detail::FindComponentsInChildren(node, includeInactive, detail::CastComponent<T>, found);
    return detail::CastAll<T>(found);
}
template <class T>
T* FindComponentInParent(const Node& node) {
    return static_cast<T*>(detail::FindComponentInParent(node, detail::CastComponent<T>));
}

template <class T>
T* Component::GetComponent() const {
    return FindComponent<T>(GetNode());
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return FindComponentInChildren<T>(GetNode(), includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return FindComponentInParent<T>(GetNode());
}

// As Node::SetActive, ActiveSelf, ActiveInHierarchy, Path, Name and Layer.
void SetNodeActive(Node& node, bool active);
bool NodeActiveSelf(const Node& node);
bool NodeActiveInHierarchy(const Node& node);
std::string NodePath(const Node& node);
const std::string& NodeName(const Node& node);
int NodeLayer(const Node& node);

}  // namespace engine
