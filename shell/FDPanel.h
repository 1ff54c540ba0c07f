#pragma once
// The lucky bag: one of four looks, a meter filled by quick taps and drained
// on real time; a full meter asks for a video and the bag closes at once, the
// prize comes with the answer. Game time stands still while it is shown.
#include <vector>

#include "engine/core/Handle.h"
#include "shell/BasePanel.h"

namespace engine {
class Node;
}  // namespace engine

namespace engine::ui {
class Slider;
class Text;
}  // namespace engine::ui

class FDPanel : public BasePanel {
public:
    void Init() override;
    void ShowPanel() override;
    void HidePanel(Callback cellBack) override;
    void onBtn();
    void onDele();
    // Draws, grants, and shows the notice.
    static void GetReward();
    // The same for a known draw.
    static void GetReward(int draw);

    std::vector<engine::Handle<engine::Node>> FdTypeObj;
    engine::Handle<engine::ui::Button> closeBtn;
    engine::Handle<engine::ui::Button> openBtn;
    engine::Handle<engine::ui::Text> fdBtnText;
    engine::Handle<engine::ui::Text> fdContext;
    engine::Handle<engine::ui::Slider> fdSlider;
    float btnNum = 0.0f;
    int btnMax = 5;
    int closeBtnTime = 5;
    int fdIndex = 0;
};
