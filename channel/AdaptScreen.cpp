/*
 * Fits a UI rectangle to the safe area: Start asks for the channel record, and the answer leads to
 * Apply with the reported margin.
 */
#include "channel/AdaptScreen.h"

#include "channel/ChannelObj.h"
#include "channel/ClientIdeSystem.h"
#include "engine/core/ComponentRegistry.h"

// hight and width are left out because Apply writes them.
SW_REGISTER_COMPONENT(AdaptScreen, engine::Field("formTransForm", &AdaptScreen::formTransForm),
                      engine::Field("IsPortrait", &AdaptScreen::IsPortrait));

void AdaptScreen::Start() {
    // The answer may come after this node is gone.
    engine::Handle<AdaptScreen> self(this);
    ClientIdeSystem::Control("onChannelInfo", ChannelCallback([self](const ChannelObj& info) {
                                 if (AdaptScreen* adapt = self.Get()) adapt->Apply(info.safeSize);
                             }));
}

// The margin is stored even when there is no rectangle. In landscape a safeSize of 40 gives the
// offsets (40, 0) and (-40, 0).
void AdaptScreen::Apply(int32_t safeSize) {
    engine::ui::RectTransform* rect = formTransForm.Get();
    const float s = static_cast<float>(safeSize);
    if (IsPortrait) {
        hight = safeSize;
        if (rect) {
            rect->SetOffsetMax({0.0f, s});
            rect->SetOffsetMin({0.0f, 0.0f});
        }
    } else {
        width = safeSize;
        if (rect) {
            rect->SetOffsetMax({-s, 0.0f});
            rect->SetOffsetMin({s, 0.0f});
        }
    }
}
