/*
 * Turns pointer samples into handler calls on UI nodes and draws the UI tree as an overlay pass of
 * the renderer. BeginFrame connects to the renderer and the input system; BeforeFrameTick then
 * fills the frame's samples, refreshes the raycast targets and takes each pointer through hover,
 * press, drag, scroll and release. State kept per pointer between frames refers to nodes and
 * components by handle, because handlers may destroy them. The dispatches counter ties the steps
 * together: raising it with handler calls makes the next RefreshTargets collect the targets again.
 */
#include "engine/ui/UISystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/text/TextEngine.h"
#include "engine/ui/EventDispatch.h"

namespace engine::ui {
namespace {

bool ChainHas(const std::vector<Handle<Node>>& chain, const Node* node) {
    return std::any_of(chain.begin(), chain.end(), [node](const Handle<Node>& h) { return h.Is(node); });
}

}  // namespace

UISystem::UISystem(Engine& engine) : engine(engine) {}

// The callbacks given to the renderer and the gestures capture this system, so they must not
// outlive it. Each stored pointer is compared with the engine's current service before it is used.
UISystem::~UISystem() {
    // The renderer may already be gone when it was added after this system.
    if (overlayId != 0 && renderer && engine.Find<Renderer>() == renderer)
        renderer->RemoveOverlayPass(overlayId);
    if (input && engine.Find<InputSystem>() == input) input->gestures.SetPointerOverUiQuery(nullptr);
}

UISystem* UISystem::Current() {
    Engine* e = Engine::CurrentOrNull();
    return e ? e->Find<UISystem>() : nullptr;
}

// Can be called again: an existing system is returned, and the text engine is added only when
// there is none.
UISystem& InstallUI(Engine& engine) {
    if (!engine.Find<TextEngine>()) engine.AddService(std::make_unique<TextEngine>());
    if (UISystem* existing = engine.Find<UISystem>()) return *existing;
    return engine.AddSystem(std::make_unique<UISystem>(engine));
}

void UISystem::SetPointerSource(PointerSource value) {
    source = std::move(value);
}

// Runs at every BeginFrame, so a renderer or input system added later is still picked up; once
// connected, it does nothing until a different one appears.
void UISystem::Hook() {
    if (Renderer* r = engine.Find<Renderer>(); r && r != renderer) {
        if (overlayId != 0 && renderer && engine.Find<Renderer>() == renderer)
            renderer->RemoveOverlayPass(overlayId);
        renderer = r;
        overlayId = r->AddOverlayPass([this](Batch2D& batch) { Draw(batch); }, OverlayOrder);
    }
    if (InputSystem* i = engine.Find<InputSystem>(); i && i != input) {
        input = i;
        input->gestures.SetPointerOverUiQuery([this](glm::vec2 pixel) {
            // Gestures speak window pixels; targets are in screen pixels.
            const glm::ivec2 window = input->WindowSize();
            // An 800x600 window with a 1600x1200 screen gives a scale of 2, so window pixel (100,
            // 50) tests screen pixel (200, 100). A window without a size leaves the pixel unscaled
            // rather than dividing by zero.
            const glm::vec2 scale = window.x > 0 && window.y > 0
                                        ? glm::vec2(Screen::Size()) / glm::vec2(window)
                                        : glm::vec2(1.0f);
            return IsPointerOverBlockingUI(pixel * scale);
        });
    }
}

void UISystem::BeginFrame() {
    Hook();
}

void UISystem::BeforeFrameTick() {
    // A pointer source that is set replaces the real input entirely.
    if (source) {
        source(frame);
    } else if (input) {
        ReadPointers(*input, glm::vec2(Screen::Size()), frame);
    } else {
        // The frame is a member, so without input its old samples would be processed again.
        frame.pointers.clear();
        frame.scroll = glm::vec2(0.0f);
    }
    // The walk lays out every rect too, so the frame's game code reads fresh placements.
    RefreshTargets();
    ProcessPointers(frame);
}

// Collects the targets at most once per frame unless handlers have run since: they may have moved,
// hidden or destroyed nodes. Code that sends events must raise dispatches, or later hit tests in
// the frame would use the old list.
void UISystem::RefreshTargets() {
    const int64_t now = engine.time.FrameCount();
    if (targetsFrame == now && targetsDispatches == dispatches) return;
    tree.CollectTargets(targets);
    targetsFrame = now;
    targetsDispatches = dispatches;
}

Graphic* UISystem::Raycast(glm::vec2 pixel) {
    // Callers may have changed the tree since the last pass: always fresh.
    targetsFrame = -1;
    RefreshTargets();
    const RaycastTarget* hit = HitTest(targets, pixel);
    return hit ? hit->graphic : nullptr;
}

bool UISystem::IsPointerOverBlockingUI(glm::vec2 pixel) {
    return Raycast(pixel) != nullptr;
}

void UISystem::Draw(Batch2D& batch) {
    tree.Draw(batch, engine.Find<TextEngine>());
}

// Finds the pointer's state, or adds one on the first sample with this id.
UISystem::PointerState& UISystem::StateFor(int id) {
    for (auto& s : pointers) {
        if (s.id == id) return s;
    }
    PointerState s;
    s.id = id;
    s.data.pointerId = id;
    pointers.push_back(std::move(s));
    return pointers.back();
}

// Holds on hidden nodes end first, then this frame's samples are handled, and last come the
// pressed pointers that had no sample.
void UISystem::ProcessPointers(const PointerFrame& input) {
    for (auto& s : pointers) {
        s.seen = false;
        DropHidden(s);
    }
    for (const PointerSample& sample : input.pointers) {
        PointerState& state = StateFor(sample.id);
        state.seen = true;
        // The frame has one scroll value, and it goes to the mouse; fingers get zero.
        ProcessSample(state, sample, sample.IsMouse() ? input.scroll : glm::vec2(0.0f));
    }
    // A finger that vanished without lifting lifts where it was last seen.
    for (auto& s : pointers) {
        if (s.seen || !s.pressed) continue;
        RefreshTargets();
        const RaycastTarget* hit = HitTest(targets, s.last);
        Release(s, hit ? &hit->graphic->GetNode() : nullptr);
        // A lifted finger no longer points at anything, so its hover ends; the mouse keeps its
        // own.
        if (s.id != PointerSample::MouseId) UpdateHover(s, nullptr);
    }
    // A finger's state goes once it neither presses nor hovers. The mouse's stays, so its next
    // delta still has a last position.
    std::erase_if(pointers, [](const PointerState& s) {
        return s.id != PointerSample::MouseId && !s.pressed && s.hovered.empty();
    });
}

void UISystem::ProcessSample(PointerState& state, const PointerSample& sample, glm::vec2 scroll) {
    PointerEventData& data = state.data;
    // The first sample has nothing to be measured from; without the check it would report a jump
    // from the origin.
    data.delta = state.hasLast ? sample.position - state.last : glm::vec2(0.0f);
    data.position = sample.position;
    data.scrollDelta = scroll;
    state.last = sample.position;
    state.hasLast = true;

    RefreshTargets();
    const RaycastTarget* target = HitTest(targets, sample.position);
    Node* hit = target ? &target->graphic->GetNode() : nullptr;

    // A finger that came and went within one frame still taps.
    const bool press = sample.pressed || (sample.released && !state.pressed && !sample.IsMouse());
    if (press && !state.pressed) {
        UpdateHover(state, hit);
        Press(state, hit);
    }
    // The enter and down handlers may have changed the tree, so the hit is looked up again before
    // hover, scroll and release use it. A finger that isn't pressing doesn't hover.
    if (sample.IsMouse() || state.pressed) {
        RefreshTargets();
        target = HitTest(targets, sample.position);
        hit = target ? &target->graphic->GetNode() : nullptr;
        UpdateHover(state, hit);
    }
    // Drag comes before Release, so the last movement reaches the drag handler ahead of its end.
    if (state.pressed) Drag(state);
    if (scroll != glm::vec2(0.0f)) {
        ++dispatches;
        SendUp<IScrollHandler>(hit, [&](IScrollHandler& h) { h.OnScroll(data); });
    }
    if (sample.released && state.pressed) {
        Release(state, hit);
        if (!sample.IsMouse()) UpdateHover(state, nullptr);
    }
}

// Compares the chain from the hit node up to its root with the chain hovered before, and sends
// events only for the difference. Moving from button A to button B in the same panel sends A an
// exit and B an enter, while the panel hears nothing. A null hit gives an empty chain, so
// everything hovered gets its exit.
void UISystem::UpdateHover(PointerState& state, Node* hit) {
    PointerEventData& data = state.data;
    chainScratch.clear();
    for (Node* n = hit; n; n = n->Parent())
        chainScratch.emplace_back(n);
    data.pointerEnter = hit;
    // Leaves first, deepest first, then enters.
    for (const Handle<Node>& h : state.hovered) {
        Node* n = h.Get();
        if (!n || ChainHas(chainScratch, n)) continue;
        ++dispatches;
        SendTo<IPointerExitHandler>(*n, [&](IPointerExitHandler& x) { x.OnPointerExit(data); });
    }
    for (const Handle<Node>& h : chainScratch) {
        Node* n = h.Get();
        if (!n || ChainHas(state.hovered, n)) continue;
        ++dispatches;
        SendTo<IPointerEnterHandler>(*n, [&](IPointerEnterHandler& x) { x.OnPointerEnter(data); });
    }
    // The new chain becomes the hovered one; the old one stays as scratch space and is cleared by
    // the next call.
    std::swap(state.hovered, chainScratch);
}

// Starts a press: resets the event data, sends the down, then settles which node holds the press
// and which may drag. These can be different nodes.
void UISystem::Press(PointerState& state, Node* hit) {
    PointerEventData& data = state.data;
    data.eligibleForClick = true;
    // Drag ignores a zero delta, so the sample that presses doesn't also drag.
    data.delta = glm::vec2(0.0f);
    data.dragging = false;
    // Set before OnInitializePotentialDrag is sent, so that handler can turn the threshold off for
    // this press.
    data.useDragThreshold = true;
    data.used = false;
    data.pressPosition = data.position;
    data.rawPointerPress = hit;
    state.pressed = true;

    ++dispatches;
    // The up handlers are taken before the down: a down handler that hides its own node still
    // leaves its press to end with an up.
    state.pressHandlers.clear();
    auto takeUpHandlers = [&](Node* node) {
        if (!node) return;
        for (const auto& c : node->Components()) {
            if (c->IsActiveAndEnabled() && dynamic_cast<IPointerUpHandler*>(c.get()))
                state.pressHandlers.emplace_back(c.get());
        }
    };
    Node* downNode = FindHandlerNode<IPointerDownHandler>(hit);
    takeUpHandlers(downNode);
    Node* pressNode =
        SendUp<IPointerDownHandler>(hit, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
    // When no node takes the down, the node that would take the click holds the press, and its up
    // handlers replace those gathered above.
    if (!pressNode) {
        pressNode = FindHandlerNode<IPointerClickHandler>(hit);
        state.pressHandlers.clear();
        takeUpHandlers(pressNode);
    }
    data.pointerPress = pressNode;

    Node* dragNode = FindHandlerNode<IDragHandler>(hit);
    data.pointerDrag = dragNode;
    if (dragNode) {
        SendTo<IInitializePotentialDragHandler>(
            *dragNode, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(data); });
    }
}

void UISystem::Drag(PointerState& state) {
    PointerEventData& data = state.data;
    Node* dragNode = data.pointerDrag.Get();
    if (!dragNode || data.delta == glm::vec2(0.0f)) return;
    if (!data.dragging) {
        const glm::vec2 moved = data.position - data.pressPosition;
        // Compares squared lengths, which saves a square root. With a threshold of 10, a move of
        // (6, 8) gives 36 + 64 = 100, which is not below 100, so the drag begins. Once dragging is
        // set, the distance no longer matters and moving back doesn't stop it.
        if (data.useDragThreshold && glm::dot(moved, moved) < dragThreshold * dragThreshold) return;
        ++dispatches;
        SendTo<IBeginDragHandler>(*dragNode, [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
        data.dragging = true;
    }
    // A drag taken by another node than the press (a scroll view around a
    // button) ends the press: no click follows.
    if (Node* pressNode = data.pointerPress.Get(); pressNode && pressNode != dragNode) {
        // Sending the ups here empties the press handlers, so Release won't send them a second
        // time.
        SendUps(state);
        data.eligibleForClick = false;
        data.pointerPress.Reset();
        data.rawPointerPress.Reset();
    }
    ++dispatches;
    // Looked up again because the begin and up handlers may have destroyed the node.
    if (Node* n = data.pointerDrag.Get()) SendTo<IDragHandler>(*n, [&](IDragHandler& h) { h.OnDrag(data); });
}

// Ends the press in a fixed order: ups, click, end of drag, then clearing the state. The handlers
// still see the press and drag fields as they were, since these are reset only afterwards.
void UISystem::Release(PointerState& state, Node* hit) {
    PointerEventData& data = state.data;
    ++dispatches;
    Node* pressNode = data.pointerPress.Get();
    SendUps(state);
    Node* clickNode = FindHandlerNode<IPointerClickHandler>(hit);
    // A click needs the release to lead to the same click node as the press. Pressing a button's
    // label and releasing on its icon still clicks if both lead to the button; releasing on
    // another button doesn't.
    if (pressNode && pressNode == clickNode && data.eligibleForClick) {
        SendTo<IPointerClickHandler>(*pressNode, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
    }
    // A press that never passed the drag threshold got no begin, so it gets no end either.
    if (Node* dragNode = data.pointerDrag.Get(); dragNode && data.dragging) {
        SendTo<IEndDragHandler>(*dragNode, [&](IEndDragHandler& h) { h.OnEndDrag(data); });
    }
    data.eligibleForClick = false;
    data.pointerPress.Reset();
    data.rawPointerPress.Reset();
    data.pointerDrag.Reset();
    data.dragging = false;
    state.pressed = false;
}

namespace {

// A handler still there to hear the end of its press: not on its way out with its node.
IPointerUpHandler* UpHandler(const Handle<Component>& h) {
    Component* c = h.Get();
    if (!c || c->IsDestroying() || c->GetNode().IsDestroying()) return nullptr;
    return dynamic_cast<IPointerUpHandler*>(c);
}

}  // namespace

void UISystem::SendUps(PointerState& state) {
    // Taken out first, so each handler hears one up whatever the handlers do meanwhile.
    std::vector<Handle<Component>> handlers;
    std::swap(handlers, state.pressHandlers);
    for (const Handle<Component>& h : handlers) {
        // Hidden since the press or not: whoever took the down hears the up.
        if (IPointerUpHandler* up = UpHandler(h)) up->OnPointerUp(state.data);
    }
}

// Run for each known pointer before the frame's samples. It leaves state.pressed alone: the finger
// is still down, and no new press starts until it has lifted.
void UISystem::DropHidden(PointerState& state) {
    PointerEventData& data = state.data;
    // A hold on a handler that stops taking pointers (its node hidden, or it disabled) ends as
    // if released there: hit testing can no longer bring its up.
    std::vector<Handle<Component>> hidden;
    // Handlers are taken off the list before any up is sent, so a later SendUps can't reach them
    // again. Handles whose component is gone are removed here too, and UpHandler then skips them.
    std::erase_if(state.pressHandlers, [&](const Handle<Component>& h) {
        if (h && h->IsActiveAndEnabled()) return false;
        hidden.push_back(h);
        return true;
    });
    if (!hidden.empty()) {
        ++dispatches;
        data.eligibleForClick = false;
    }
    for (const Handle<Component>& h : hidden) {
        if (IPointerUpHandler* up = UpHandler(h)) up->OnPointerUp(data);
    }
    if (Node* pressNode = data.pointerPress.Get(); pressNode && !pressNode->ActiveInHierarchy()) {
        data.pointerPress.Reset();
        data.rawPointerPress.Reset();
        data.eligibleForClick = false;
    }
    if (Node* dragNode = data.pointerDrag.Get(); dragNode && !dragNode->ActiveInHierarchy()) {
        // Only a drag that really began hears an end; one still waiting for the threshold is
        // dropped quietly.
        if (data.dragging) {
            ++dispatches;
            SendToHidden<IEndDragHandler>(*dragNode, [&](IEndDragHandler& h) { h.OnEndDrag(data); });
        }
        data.pointerDrag.Reset();
        data.dragging = false;
    }
    // Hovered nodes that left the hierarchy hear their exit now; back, they take an enter again.
    std::vector<Handle<Node>> left;
    // Nodes leave the hovered list before their exits are sent, so UpdateHover won't send a second
    // exit. Destroyed nodes are removed without one.
    std::erase_if(state.hovered, [&](const Handle<Node>& h) {
        if (h && h->ActiveInHierarchy()) return false;
        left.push_back(h);
        return true;
    });
    if (!left.empty()) ++dispatches;
    for (const Handle<Node>& h : left) {
        Node* n = h.Get();
        if (n && !n->IsDestroying())
            SendToHidden<IPointerExitHandler>(*n, [&](IPointerExitHandler& x) { x.OnPointerExit(data); });
    }
}

}  // namespace engine::ui
