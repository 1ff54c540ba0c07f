#pragma once
// Pointer events of the UI. A component receives a kind of event by deriving
// from its handler interface; the UI system sends each event to the first
// node, from the hit node up through its parents, that has an enabled handler
// for it (every such handler on that node is called). Enter and exit go to
// every node whose hover state changed.
//
// Positions are screen pixels with the origin at the top-left, as in a
// screenshot.
#include <glm/glm.hpp>

#include "engine/core/Handle.h"

namespace engine {
class Node;
}  // namespace engine

namespace engine::ui {

struct PointerEventData {
    int pointerId = 0;  // -1 the mouse, otherwise the finger
    glm::vec2 position{0.0f};
    glm::vec2 delta{0.0f};  // since the last frame
    glm::vec2 pressPosition{0.0f};
    glm::vec2 scrollDelta{0.0f};   // wheel notches, y > 0 away from the user
    Handle<Node> pointerEnter;     // the node under the pointer (the hit node)
    Handle<Node> pointerPress;     // the node that took the press (or the click)
    Handle<Node> pointerDrag;      // the node that takes the drag
    Handle<Node> rawPointerPress;  // the node hit at the press
    bool dragging = false;
    bool eligibleForClick = false;
    // A potential-drag handler may clear it to get drags from the first move.
    bool useDragThreshold = true;
    // A handler may mark the event used; it is not passed on in any case.
    bool used = false;
};

class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& data) = 0;
};
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& data) = 0;
};
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& data) = 0;
};
// Sent to the node that took the press, wherever the pointer is released.
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& data) = 0;
};
// Press and release over the same handler, without a drag taken elsewhere.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& data) = 0;
};
// At the press, to the node that will take the drag.
class IInitializePotentialDragHandler {
public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& data) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& data) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& data) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& data) = 0;
};
class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(PointerEventData& data) = 0;
};

}  // namespace engine::ui
