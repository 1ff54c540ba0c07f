#include "channel/AdCardButtons.h"

#include "engine/core/Node.h"
#include "engine/ui/Button.h"

void OnCardButton(const engine::Handle<engine::Node>& node, const engine::Object& owner,
                  std::function<void()> action) {
    engine::Node* n = node.Get();
    if (!n) return;
    if (auto* button = n->GetComponent<engine::ui::Button>())
        button->onClick.Subscribe(std::move(action), &owner);
}
