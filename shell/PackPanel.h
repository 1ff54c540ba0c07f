#pragma once
// The one-time gift pack, received after a rewarded video; the get button
// stays hidden once it was received.
#include <memory>
#include <string>

#include "engine/core/Handle.h"
#include "shell/BasePanel.h"

namespace engine {
struct Sprite;
}

class PackPanel : public BasePanel {
public:
    void Init() override;
    void ShowPanel() override;
    void HidePanel(Callback cellBack) override;
    void GetPackReward();
    void GetAllReward();

    engine::Handle<engine::ui::Button> closeBtn;
    engine::Handle<engine::ui::Button> getPackBtn;
    std::shared_ptr<const engine::Sprite> itemSprite;

    static constexpr const char* StateKey = "KelvanePackGetState";

private:
    static void GrantPack(const std::shared_ptr<const engine::Sprite>& picture);
    void ShowGetButton();
    std::string SavePackGetState = StateKey;
};
