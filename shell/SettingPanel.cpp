#include "shell/SettingPanel.h"

#include "audio/BKMusic.h"
#include "channel/AdShow.h"
#include "channel/ChannelObj.h"
#include "channel/ClientIdeSystem.h"
#include "engine/core/ComponentRegistry.h"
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
    if (C* c = control.Get()) c->GetNode().SetActive(shown);
}

}  // namespace

void SettingPanel::Init() {
    engine::Handle<SettingPanel> self(this);
    ClientIdeSystem::Control("onChannelInfo", ChannelCallback([self](const ChannelObj& channel) {
                                 if (SettingPanel* p = self.Get()) p->ApplyChannel(channel);
                             }));
    OnClick(closeBtn, [] {
        UIManagerQ::Instance().HidePanel<SettingPanel>();
        PlayClick();
    });
    OnClick(exitBtn, [] {
        UIManagerQ::Instance().ShowPanel<ExitPanel>();
        PlayClick();
    });
    OnClick(logoutBtn, [] {
        UIManagerQ::Instance().ShowPanel<LogoutPanel>();
        PlayClick();
    });
    // Switching the music also sets the sound-effect value (the sound player
    // mutes or unmutes everything), so both pairs follow the stored values.
    OnClick(musicOpenBtn, [this] {
        if (BKMusic* music = BKMusic::Instance()) {
            music->OpenSounds();
        } else {
            BrawnManager::Instance().SetMusicValue(1.0f);
        }
        ShowAudioValues();
        PlayClick();
    });
    OnClick(musicCloseBtn, [this] {
        if (BKMusic* music = BKMusic::Instance()) {
            music->StopSounds();
        } else {
            BrawnManager::Instance().SetMusicValue(0.0f);
        }
        ShowAudioValues();
        PlayClick();
    });
    OnClick(soundOpenBtn, [this] {
        BrawnManager::Instance().SetSoundValue(1.0f);
        ShowAudioValues();
        PlayClick();
    });
    OnClick(soundCloseBtn, [this] {
        BrawnManager::Instance().SetSoundValue(0.0f);
        ShowAudioValues();
        PlayClick();
    });
}

void SettingPanel::ApplyChannel(const ChannelObj& channel) {
    Show(logoutBtn, channel.showLogout);
    Show(email, channel.showMail);
    if (engine::ui::Text* text = email.Get())
        text->SetText(AdShow::AdFanYi("客服邮箱:", "Email:") + channel.mail);
    const Channel c = channel.initChannel;
    if (c == Channel::oppo || c == Channel::oppo_rpk || c == Channel::oppo_o_rpk) {
        soundButtonsHidden = true;
        Show(musicOpenBtn, false);
        Show(musicCloseBtn, false);
        Show(soundOpenBtn, false);
        Show(soundCloseBtn, false);
    }
}

void SettingPanel::ShowAudioValues() {
    if (soundButtonsHidden) return;
    const bool musicOff = BrawnManager::Instance().MusicValue() == 0.0f;
    Show(musicOpenBtn, musicOff);
    Show(musicCloseBtn, !musicOff);
    const bool soundOff = BrawnManager::Instance().SoundValue() == 0.0f;
    Show(soundOpenBtn, soundOff);
    Show(soundCloseBtn, !soundOff);
}

void SettingPanel::ShowPanel() {
    BasePanel::ShowPanel();
    ShowAudioValues();
    ClientIdeSystem::Control("ADShowNative", std::string("101"), true);
}

void SettingPanel::HidePanel(Callback cellBack) {
    BasePanel::HidePanel(std::move(cellBack));
    AdShow::AdHome();
}
