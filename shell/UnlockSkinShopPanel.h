#pragma once
// The shop of rare coats, each won by watching a rewarded video.
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "shell/BasePanel.h"
#include "shell/UnlockSkinItem.h"

class UnlockSkinShopPanel : public BasePanel {
public:
    void Init() override;
    void ShowPanel() override;
    void HidePanel(Callback cellBack) override;

    // Remembers the coat and asks for the video.
    void UnLock(int index);
    void UnLockSkin();
    void Use(int index);
    void RefItem();

    engine::Handle<engine::ui::Button> CloseBtn;
    std::vector<engine::Handle<UnlockSkinItem>> skinItems;
    std::string SaveSkinName = "HollimItemSkin";
    std::string SaveCurrentSkinName = "CurrentHollimSkinNum";
    int tempId = 0;
};
