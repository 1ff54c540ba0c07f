#pragma once
// The apology bag: the lucky bag's meter, full at two thirds of its taps, and
// brawns only.
#include "engine/core/Handle.h"
#include "shell/BasePanel.h"

namespace engine::ui {
class Slider;
}

class ApologizeFDPanel : public BasePanel {
public:
    void Init() override;
    void ShowPanel() override;
    void HidePanel(Callback cellBack) override;
    void onBtn();
    void onDele();
    static void GetReward();
    static void GetReward(int draw);
    // Taps that fill the meter: two thirds of btnMax, counted in whole thirds.
    static int Threshold(int btnMax) { return btnMax / 3 * 2; }

    engine::Handle<engine::ui::Button> openBtn;
    engine::Handle<engine::ui::Slider> fdSlider;
    float btnNum = 0.0f;
    int btnMax = 5;
    int fdIndex = 0;
};
