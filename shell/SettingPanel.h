#pragma once
// The settings: music and sound-effect switches (each pair shows the button
// of the current state), exit and logout, and the contact e-mail. The channel
// record decides which of them are shown.
#include "engine/core/Handle.h"
#include "shell/BasePanel.h"

class ChannelObj;
namespace engine::ui {
class Text;
}

class SettingPanel : public BasePanel {
public:
    void Init() override;
    void ShowPanel() override;
    void HidePanel(Callback cellBack) override;
    void ApplyChannel(const ChannelObj& channel);
    // Both switch pairs from the stored music and sound values.
    void ShowAudioValues();

    engine::Handle<engine::ui::Button> closeBtn;
    engine::Handle<engine::ui::Button> musicOpenBtn;
    engine::Handle<engine::ui::Button> musicCloseBtn;
    engine::Handle<engine::ui::Button> soundOpenBtn;
    engine::Handle<engine::ui::Button> soundCloseBtn;
    engine::Handle<engine::ui::Button> exitBtn;
    engine::Handle<engine::ui::Button> logoutBtn;
    engine::Handle<engine::ui::Text> email;

private:
    void SwitchMusic(bool on);
    void SwitchSound(bool on);
    // Channels without an in-game sound switch keep the four buttons hidden.
    bool soundButtonsHidden = false;
};
