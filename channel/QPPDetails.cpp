/*
 * Drives a panel whose text is requested anew on each opening. show() only sends the request; its
 * callback fills in the text, activates the view and resets the scroll position, so the panel
 * stays hidden until an answer comes. hide() just deactivates the view, and both buttons are wired
 * once, at creation.
 */
#include "channel/QPPDetails.h"

#include "channel/AdShow.h"
#include "channel/ClientIdeSystem.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/NodeAccess.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

SW_REGISTER_COMPONENT(QPPDetails, engine::Field("contetText", &QPPDetails::contetText),
                      engine::Field("View", &QPPDetails::View),
                      engine::Field("scrollView", &QPPDetails::scrollView),
                      engine::Field("closeBtn", &QPPDetails::closeBtn),
                      engine::Field("nativeBtn", &QPPDetails::nativeBtn));

void QPPDetails::OnCreate() {
    if (engine::ui::Button* b = closeBtn.Get()) b->onClick.Subscribe([this] { hide(); }, this);
    if (engine::ui::Button* b = nativeBtn.Get()) b->onClick.Subscribe([] { AdShow::AdYscl(); }, this);
}

void QPPDetails::show() {
    // The answer may come after this panel is gone, so the callback holds a handle and gives up
    // when it no longer resolves; a captured this would dangle.
    engine::Handle<QPPDetails> self(this);
    ClientIdeSystem::Control("YinSiZhengCeVal", TextCallback([self](const std::string& text) {
                                 QPPDetails* d = self.Get();
                                 if (!d) return;
                                 if (text != NoText) {
                                     if (engine::ui::Text* t = d->contetText.Get()) t->SetText(text);
                                 }
                                 if (engine::Node* v = d->View.Get()) engine::SetNodeActive(*v, true);
                                 if (engine::ui::ScrollRect* s = d->scrollView.Get())
                                     s->SetVerticalNormalizedPosition(1.0f);
                             }));
}

void QPPDetails::hide() {
    if (engine::Node* v = View.Get()) engine::SetNodeActive(*v, false);
}
