/*
 * Turns the settings buttons into changes of the stored audio values and opens the exit and logout
 * panels. Each audio switch sets the value first, then redraws the button pairs from the stored
 * values, then plays the click. The channel record passed to ApplyChannel shows or hides logout
 * and e-mail and can withdraw the audio buttons, a decision that later redraws respect.
 */
#include "shell/SettingPanel.h"

#include "audio/BKMusic.h"
#include "channel/AdShow.h"
#include "channel/ChannelObj.h"
#include "channel/ClientIdeSystem.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/NodeAccess.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "shell/BrawnManager.h"
#include "shell/ExitPanel.h"
#include "shell/LogoutPanel.h"
#include "shell/UIManagerQ.h"

SW_REGISTER_COMPONENT_WITH_BASE(SettingPanel, BasePanel, engine::Field("closeBtn", &SettingPanel::closeBtn),
                                engine::Field("musicOpenBtn", &SettingPanel::musicOpenBtn),
                                engine::Field("musicCloseBtn", &SettingPanel::musicCloseBtn),
                                engine::Field("soundOpenBtn", &SettingPanel::soundOpenBtn),
                                engine::Field("soundCloseBtn", &SettingPanel::soundCloseBtn),
                                engine::Field("exitBtn", &SettingPanel::exitBtn),
                                engine::Field("logoutBtn", &SettingPanel::logoutBtn),
                                engine::Field("email", &SettingPanel::email));

namespace {

template <class C>
void Show(engine::Handle<C>& control, bool shown) {
    if (C* c = control.Get()) engine::SetNodeActive(c->GetNode(), shown);
}

}  // namespace

void SettingPanel::Init() {
    // The channel callback holds a handle instead of this, so an answer that comes after the panel
    // is gone does nothing.
    engine::Handle<SettingPanel> self(this);
    ClientIdeSystem::Control("onChannelInfo", ChannelCallback([self](const ChannelObj& channel) {
                                 if (SettingPanel* p = self.Get()) p->ApplyChannel(channel);
                             }));
    OnClick(closeBtn, [] { UIManagerQ::Instance().HidePanel<SettingPanel>(); });
    OnClick(exitBtn, [] { UIManagerQ::Instance().ShowPanel<ExitPanel>(); });
    OnClick(logoutBtn, [] { UIManagerQ::Instance().ShowPanel<LogoutPanel>(); });
    // Click::None, because the switch methods call PlayClick themselves once the new value is set.
    OnClick(
        musicOpenBtn, [this] { SwitchMusic(true); }, Click::None);
    OnClick(
        musicCloseBtn, [this] { SwitchMusic(false); }, Click::None);
    OnClick(
        soundOpenBtn, [this] { SwitchSound(true); }, Click::None);
    OnClick(
        soundCloseBtn, [this] { SwitchSound(false); }, Click::None);
}

// Switching the music mutes or unmutes everything (the sound-effect value
// too), so both pairs follow the stored values; the click comes after the
// switch, silent when switching off.
void SettingPanel::SwitchMusic(bool on) {
    BKMusic* music = BKMusic::Instance();
    if (music && on) {
        music->OpenSounds();
    } else if (music) {
        music->StopSounds();
    } else {
        // Without a music object the value is written directly, so the buttons can still follow
        // the choice.
        BrawnManager::Instance().SetMusicValue(on ? 1.0f : 0.0f);
    }
    ShowAudioValues();
    PlayClick();
}

void SettingPanel::SwitchSound(bool on) {
    BrawnManager::Instance().SetSoundValue(on ? 1.0f : 0.0f);
    ShowAudioValues();
    PlayClick();
}

void SettingPanel::ApplyChannel(const ChannelObj& channel) {
    Show(logoutBtn, channel.showLogout);
    Show(email, channel.showMail);
    if (engine::ui::Text* text = email.Get())
        text->SetText(AdShow::AdFanYi("客服邮箱:", "Email:") + channel.mail);
    const Channel c = channel.initChannel;
    if (c == Channel::oppo || c == Channel::oppo_rpk || c == Channel::oppo_o_rpk) {
        // Remembered, because ShowPanel calls ShowAudioValues again, which would bring back one
        // button of each pair. Nothing resets it, so it holds for the life of the panel.
        soundButtonsHidden = true;
        Show(musicOpenBtn, false);
        Show(musicCloseBtn, false);
        Show(soundOpenBtn, false);
        Show(soundCloseBtn, false);
    }
}

void SettingPanel::ShowAudioValues() {
    if (soundButtonsHidden) return;
    // Exactly 0 counts as off: a stored 0 shows the open button and hides the close button, while
    // 0.3 does the reverse.
    const bool musicOff = BrawnManager::Instance().MusicValue() == 0.0f;
    Show(musicOpenBtn, musicOff);
    Show(musicCloseBtn, !musicOff);
    const bool soundOff = BrawnManager::Instance().SoundValue() == 0.0f;
    Show(soundOpenBtn, soundOff);
    Show(soundCloseBtn, !soundOff);
}

void SettingPanel::ShowPanel() {
    BasePanel::ShowPanel();
    // The stored values may have changed since the last showing, so the pairs are redrawn each
    // time.
    ShowAudioValues();
    ClientIdeSystem::Control("ADShowNative", std::string("101"), true);
}

void SettingPanel::HidePanel(Callback cellBack) {
    BasePanel::HidePanel(std::move(cellBack));
    AdShow::AdHome();
}
