#pragma once
// One coat in a shop list: its price tag and buy button while not owned, its
// wear button once owned, the "in use" mark while worn. The buttons act on the
// shop the item sits in (the skin shop when it sits in none).
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Node;
}  // namespace engine

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

class SkinItem : public engine::Component {
public:
    // 0 not owned, 1 owned, 2 in use; other values only change `state`.
    void UpdateState(int newState);

    int id = 0;
    int price = 0;
    int state = 0;
    engine::Handle<engine::Node> priceObj;
    engine::Handle<engine::ui::Text> priceText;
    engine::Handle<engine::ui::Button> buyBtn;
    engine::Handle<engine::ui::Button> UseBtn;
    engine::Handle<engine::ui::Button> UsedBtn;

protected:
    void Start() override;
    virtual std::string PriceLabel() const;
    virtual void OnBuy();
    virtual void OnUse();
};
