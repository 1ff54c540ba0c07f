#pragma once
// A message box with one OK button; the caller writes `message`.
#include "engine/core/Handle.h"
#include "shell/BasePanel.h"

namespace engine::ui {
class Text;
}

class MsgPanel : public BasePanel {
public:
    void Init() override;
    void ShowPanel() override;

    engine::Handle<engine::ui::Text> message;
    engine::Handle<engine::ui::Button> okBtm;
};
