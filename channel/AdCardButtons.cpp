#include "channel/AdCardButtons.h"

#include "engine/core/NodeAccess.h"
#include "engine/ui/Button.h"

void OnCardButton(const engine::Handle<engine::Node>& node, const engine::Object& owner,
                  std::function<void()> action) {
    engine::Node* n = node.Get();
    if (!n) return;
    if (auto* button = engine::FindComponent<engine::ui::Button>(*n))
        button->onClick.Subscribe(std::move(action), &owner);
}
