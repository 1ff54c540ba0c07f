#pragma once
// The red-packet rain: an opening picture, then a rain of buttons; enough
// taps ask for a video and the rain ends at once. Grants nothing but the
// notice. Game time stands still while it is shown.
#include "engine/core/Handle.h"
#include "shell/BasePanel.h"

namespace engine {
class Node;
}  // namespace engine

class RainAnime;

class FDYPanel : public BasePanel {
public:
    void Init() override;
    void ShowPanel() override;
    void HidePanel(Callback cellBack) override;
    // One tapped rain button.
    void OnBtnClick();
    void onDele();
    static void GetReward();

    engine::Handle<RainAnime> rainAnime;
    engine::Handle<engine::Node> fdItem;
    engine::Handle<engine::ui::Button> closeBtn;
    engine::Handle<engine::ui::Button> openBtn;
    engine::Handle<engine::ui::Button> formBtn;
    engine::Handle<engine::Node> OpenForm;
    engine::Handle<engine::Node> FDYForm;
    int btnNum = 0;
    int btnMax = 5;
    int closeBtnTime = 5;
};
