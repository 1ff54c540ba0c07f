/*
 * Shows one shop entry in one of three states and passes its button clicks on to a shop panel.
 * Start fills the price label and wires the two buttons; a click finds the shop at that moment and
 * hands it the item's id. The shop changes the stored state and calls UpdateState to redraw the
 * item.
 */
#include "shell/SkinItem.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/NodeAccess.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "shell/SkinShopPanel.h"
#include "shell/UIManagerQ.h"

SW_REGISTER_COMPONENT(SkinItem, engine::Field("id", &SkinItem::id), engine::Field("price", &SkinItem::price),
                      engine::Field("state", &SkinItem::state),
                      engine::Field("priceObj", &SkinItem::priceObj),
                      engine::Field("priceText", &SkinItem::priceText),
                      engine::Field("buyBtn", &SkinItem::buyBtn), engine::Field("UseBtn", &SkinItem::UseBtn),
                      engine::Field("UsedBtn", &SkinItem::UsedBtn));

namespace {

// For handles to components, whose node is switched; the plain overload below takes handles to
// nodes themselves. An unset part is skipped.
template <class C>
void Show(engine::Handle<C>& part, bool shown) {
    if (C* c = part.Get()) engine::SetNodeActive(c->GetNode(), shown);
}
void Show(engine::Handle<engine::Node>& part, bool shown) {
    if (engine::Node* n = part.Get()) engine::SetNodeActive(*n, shown);
}

// The shop this item sits in: the role list of the role-and-wear shop acts on
// that shop, a loose item on the skin shop.
SkinShopPanel* ShopOf(const engine::Node& node) {
    if (auto* shop = engine::FindComponentInParent<SkinShopPanel>(node)) return shop;
    return UIManagerQ::Instance().GetPanel<SkinShopPanel>();
}

}  // namespace

void SkinItem::Start() {
    // Written once, here: a price changed later does not reach the label by itself.
    if (engine::ui::Text* t = priceText.Get()) t->SetText(PriceLabel());
    if (engine::ui::Button* b = buyBtn.Get()) b->onClick.Subscribe([this] { OnBuy(); }, this);
    if (engine::ui::Button* b = UseBtn.Get()) b->onClick.Subscribe([this] { OnUse(); }, this);
}

std::string SkinItem::PriceLabel() const {
    return "X" + std::to_string(price);
}

// The shop takes this id as a position in its skinItems list, so an item's id must equal its place
// there: id 3 acts on skinItems[3].
void SkinItem::OnBuy() {
    if (SkinShopPanel* shop = ShopOf(GetNode())) shop->Buy(id);
}

void SkinItem::OnUse() {
    if (SkinShopPanel* shop = ShopOf(GetNode())) shop->Use(id);
}

void SkinItem::UpdateState(int newState) {
    state = newState;
    if (newState < 0 || newState > 2) return;
    Show(priceObj, newState == 0);
    Show(buyBtn, newState == 0);
    Show(UseBtn, newState == 1);
    Show(UsedBtn, newState == 2);
}
