#pragma once
// EventTrigger: pointer events of a node handed to callbacks, for nodes that
// are no control of their own (hold-to-eat buttons, pulsing buttons). Each
// entry is a kind of event with a list of callbacks; AddListener appends to
// the entry of that kind, making it when missing. Like any handler it takes
// the events it is sent, so nodes above it do not see them. It answers
// whatever groups above it say about interactable; only blocksRaycasts and
// hiding stop it.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/PointerEvents.h"

namespace engine::ui {

enum class EventTriggerType : uint8_t {
    PointerEnter,
    PointerExit,
    PointerDown,
    PointerUp,
    PointerClick,
    Drag,
    BeginDrag,
    EndDrag,
    Scroll,
};

class EventTrigger final : public Component,
                           public IPointerEnterHandler,
                           public IPointerExitHandler,
                           public IPointerDownHandler,
                           public IPointerUpHandler,
                           public IPointerClickHandler,
                           public IBeginDragHandler,
                           public IDragHandler,
                           public IEndDragHandler,
                           public IScrollHandler {
public:
    using Callback = std::function<void(PointerEventData&)>;
    struct Entry {
        EventTriggerType eventID = EventTriggerType::PointerDown;
        std::vector<Callback> callbacks;
    };
    std::vector<Entry> triggers;

    void AddListener(EventTriggerType kind, Callback callback);
    void RemoveAllListeners(EventTriggerType kind);

    void OnPointerEnter(PointerEventData& data) override { Run(EventTriggerType::PointerEnter, data); }
    void OnPointerExit(PointerEventData& data) override { Run(EventTriggerType::PointerExit, data); }
    void OnPointerDown(PointerEventData& data) override { Run(EventTriggerType::PointerDown, data); }
    void OnPointerUp(PointerEventData& data) override { Run(EventTriggerType::PointerUp, data); }
    void OnPointerClick(PointerEventData& data) override { Run(EventTriggerType::PointerClick, data); }
    void OnBeginDrag(PointerEventData& data) override { Run(EventTriggerType::BeginDrag, data); }
    void OnDrag(PointerEventData& data) override { Run(EventTriggerType::Drag, data); }
    void OnEndDrag(PointerEventData& data) override { Run(EventTriggerType::EndDrag, data); }
    void OnScroll(PointerEventData& data) override { Run(EventTriggerType::Scroll, data); }

private:
    void Run(EventTriggerType kind, PointerEventData& data);
};

}  // namespace engine::ui
