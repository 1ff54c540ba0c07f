/*
 * Fits a screen's buttons and e-mail label to the channel record. Start wires the clicks and
 * requests the record; Apply later sets visibility and text from it, and the click handlers
 * forward to AdShow. The wiring does not wait for the answer, so buttons already work before Apply
 * runs. AdShowNotBtnView only sends one request and expects no answer.
 */
#include "channel/AdShowView.h"

#include "channel/AdShow.h"
#include "channel/ChannelObj.h"
#include "channel/ClientIdeSystem.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/NodeAccess.h"
#include "engine/ui/Button.h"

SW_REGISTER_COMPONENT(AdShowView, engine::Field("policyButton", &AdShowView::policyButton),
                      engine::Field("moreButton", &AdShowView::moreButton),
                      engine::Field("resButton", &AdShowView::resButton),
                      engine::Field("emailText", &AdShowView::emailText),
                      engine::Field("iconCamera", &AdShowView::iconCamera),
                      engine::Field("bindLogout", &AdShowView::bindLogout));
SW_REGISTER_COMPONENT(AdShowNotBtnView, engine::Field("iconCamera", &AdShowNotBtnView::iconCamera));

namespace {

void SetShown(const engine::Handle<engine::Node>& node, bool show) {
    // An empty handle is skipped, so a screen without one of these nodes needs no special case.
    if (engine::Node* n = node.Get()) engine::SetNodeActive(*n, show);
}

// Templates cannot name handlers, so the view wires its own buttons.
void OnClick(const engine::Handle<engine::Node>& node, AdShowView* view, void (AdShowView::*handler)()) {
    engine::Node* n = node.Get();
    // Needs a Button on the node itself; a missing node or button leaves the click unwired without
    // an error.
    engine::ui::Button* button = n ? engine::FindComponent<engine::ui::Button>(*n) : nullptr;
    if (button) button->onClick.Subscribe([view, handler] { (view->*handler)(); }, view);
}

}  // namespace

void AdShowView::Start() {
    OnClick(policyButton, this, &AdShowView::OnClickPolicyButton);
    OnClick(moreButton, this, &AdShowView::OnClickMoreButton);
    // Read once here, so bindLogout must have its final value before Start; a later change neither
    // adds nor removes the handler.
    if (bindLogout) OnClick(resButton, this, &AdShowView::OnClickLogoutButton);
    // The answer may come after this view is gone.
    engine::Handle<AdShowView> self(this);
    ClientIdeSystem::Control("onChannelInfo", ChannelCallback([self](const ChannelObj& info) {
                                 if (AdShowView* view = self.Get()) view->Apply(info);
                             }));
}

void AdShowView::Apply(const ChannelObj& info) {
    SetShown(policyButton, info.ysclBtn);
    SetShown(moreButton, info.moreGames);
    SetShown(resButton, info.showLogout);
    if (engine::ui::Text* text = emailText.Get()) {
        // The text is written even while the label is hidden, so it matches the last record
        // whenever the node is shown.
        engine::SetNodeActive(text->GetNode(), info.showMail);
        text->SetText(AdShow::AdFanYi("客服邮箱:", "Email:") + info.mail);
    }
}

void AdShowView::OnClickPolicyButton() {
    AdShow::AdYscl();
}
void AdShowView::OnClickMoreButton() {
    AdShow::AdMore();
}
void AdShowView::OnClickLogoutButton() {
    AdShow::AdLogout();
}

void AdShowNotBtnView::Start() {
    // The request text comes out as "0_100".
    ClientIdeSystem::Control("showIconNavtive", std::to_string(0) + "_" + std::to_string(100));
}
