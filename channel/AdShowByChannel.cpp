/*
 * Switches the nodes of four component kinds on or off by answers from the native layer. Each
 * Start sends a request with a callback through ClientIdeSystem::Control, and the answer ends in
 * ChengeShow. The three channel kinds share ShowEachActive, which looks the components up when the
 * answer comes, while AdShowDesktop reaches only itself through a handle.
 */
#include "channel/AdShowByChannel.h"

#include "channel/ChannelObj.h"
#include "channel/ClientIdeSystem.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/NodeAccess.h"
#include "engine/core/World.h"

SW_REGISTER_COMPONENT(AdShowDesktop);
SW_REGISTER_COMPONENT(AdShowIcon);
SW_REGISTER_COMPONENT(AdShowSideBar);
SW_REGISTER_COMPONENT(AdShowTurn);

namespace {

// The handler of a kind: applies one answer to every such component still shown.
template <class T, bool (*Shown)(const ChannelObj&)>
void ShowEachActive(const ChannelObj& info) {
    // The handler holds no component, so it does not depend on the node that asked; without an
    // engine there is nothing to update.
    engine::Engine* e = engine::Engine::CurrentOrNull();
    if (!e) return;
    const bool show = Shown(info);
    for (T* component : e->world.FindComponents<T>())
        component->ChengeShow(show);
}

bool IconShown(const ChannelObj& info) {
    return info.showAdIcon;
}
bool SideCardShown(const ChannelObj& info) {
    return info.showSideCard;
}
// An oppo_rpk record gives false and hides the node; a vivo record gives true.
bool TurnShown(const ChannelObj& info) {
    return info.initChannel != Channel::oppo && info.initChannel != Channel::oppo_rpk &&
           info.initChannel != Channel::oppo_o_rpk;
}

void SetOwnNodeActive(engine::Component& c, bool show) {
    engine::SetNodeActive(c.GetNode(), show);
}

}  // namespace

void AdShowDesktop::Start() {
    // The answer may come after this node is gone.
    engine::Handle<AdShowDesktop> self(this);
    ClientIdeSystem::Control("onHasShortcutInstalled", BoolCallback([self](bool has) {
                                 // The answer is inverted: has == true hides the node, false shows
                                 // it.
                                 if (AdShowDesktop* c = self.Get()) c->ChengeShow(!has);
                             }));
}
void AdShowDesktop::ChengeShow(bool show) {
    SetOwnNodeActive(*this, show);
}

void AdShowIcon::Start() {
    ClientIdeSystem::Control("onChannelInfo", ChannelCallback(ShowEachActive<AdShowIcon, IconShown>));
}
void AdShowIcon::ChengeShow(bool show) {
    SetOwnNodeActive(*this, show);
}

void AdShowSideBar::Start() {
    ClientIdeSystem::Control("onChannelInfo", ChannelCallback(ShowEachActive<AdShowSideBar, SideCardShown>));
}
void AdShowSideBar::ChengeShow(bool show) {
    SetOwnNodeActive(*this, show);
}

void AdShowTurn::Start() {
    ClientIdeSystem::Control("onChannelInfo", ChannelCallback(ShowEachActive<AdShowTurn, TurnShown>));
}
void AdShowTurn::ChengeShow(bool show) {
    SetOwnNodeActive(*this, show);
}
