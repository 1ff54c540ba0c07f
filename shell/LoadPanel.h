#pragma once
// The loading screen between scenes: its bar fills, then the caller's
// completion runs (the next scene's load).
#include "engine/core/Handle.h"
#include "shell/BasePanel.h"
#include "shell/ProgressBar.h"

namespace engine::ui {
class Image;
class Slider;
class Text;
}  // namespace engine::ui

class LoadPanel : public BasePanel {
public:
    void Init() override;
    void ShowPanel() override;
    void HidePanel(Callback cellBack) override;
    // action may be empty.
    void GoMain(Callback action);

    engine::Handle<engine::ui::Slider> slider;
    engine::Handle<engine::ui::Image> bgImg;
    engine::Handle<engine::ui::Image> fillImg;
    engine::Handle<engine::ui::Text> loadText;
    float loadSpeed = 1.0f;

private:
    ProgressBar Bar() { return ProgressBar{slider, bgImg, fillImg, loadText}; }
};
