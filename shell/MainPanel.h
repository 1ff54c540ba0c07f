#pragma once
// The home hub: the wallet (coins, brawns and the refill timer) and the
// buttons to every reward, shop and settings panel. While it is active its
// frame tick runs the energy refill, so brawns come back only on this screen
// (counting the time spent elsewhere, since the stamp is stored).
#include <chrono>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "shell/BasePanel.h"

class ChannelObj;
namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

class MainPanel : public BasePanel {
public:
    void Init() override;
    void ShowPanel() override;
    void HidePanel(Callback cellBack) override;
    void Update() override;

    void ChangeCoins();
    void ChangeBrawn();
    void GetBrawn();
    void ApplyChannel(const ChannelObj& channel);
    void ApplyEntrances(const ChannelObj& channel);

    engine::Handle<engine::ui::Text> coins;
    engine::Handle<engine::ui::Text> brawns;
    engine::Handle<engine::ui::Text> brawnsTime;
    engine::Handle<engine::ui::Button> playOneBtn;
    engine::Handle<engine::ui::Button> playTwoBtn;
    engine::Handle<engine::ui::Button> privacyBtn;
    engine::Handle<engine::ui::Button> moveBtn;
    engine::Handle<engine::ui::Button> settingBtn;
    engine::Handle<engine::ui::Button> coinsBtn;
    engine::Handle<engine::ui::Button> brawnBtn;
    engine::Handle<engine::ui::Button> signBtn;
    engine::Handle<engine::ui::Button> shopBtn;
    engine::Handle<engine::ui::Button> turnBtn;
    engine::Handle<engine::ui::Button> packBtn;
    engine::Handle<engine::ui::Button> girdBtn;
    engine::Handle<engine::ui::Button> drawBtn;
    engine::Handle<engine::ui::Button> debugBtn;
    // Shown by the channel's ad-icon switch; asks the native layer for its icon ad.
    engine::Handle<engine::ui::Button> iconAdBtn;
    // Shown while the app has no desktop shortcut; asks the native layer to add one.
    engine::Handle<engine::ui::Button> shortcutBtn;
    engine::Handle<engine::ui::Image> bgImg;
    std::chrono::duration<double> timeSpan{0.0};
    std::vector<engine::Handle<engine::Node>> sceneEntrance;

private:
    void SeedFirstRun();
    const std::string firstValueName = "FirstTestValue";
};
