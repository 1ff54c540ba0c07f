#pragma once
// The level select: level buttons on pages (child 1 of each is its lock
// mark), unlocked up to BrawnManager::Levels. Starting a level costs a brawn.
#include <vector>

#include "engine/core/Handle.h"
#include "shell/BasePanel.h"

class LevelPanel : public BasePanel {
public:
    void Init() override;
    void ShowPanel() override;
    void HidePanel(Callback cellBack) override;

    void SetUnLockingStatus();
    // Level numbers start at 1.
    void GetClickLevelID(int levelID);
    void UnLocked();
    void PagePrev();
    void PageNext();
    int PageIndex() const { return pageIndex; }

    std::vector<engine::Handle<engine::Node>> levelButtons;
    std::vector<engine::Handle<engine::Node>> pages;
    engine::Handle<engine::ui::Button> CloseBtn;
    // The controls bound to UnLocked, PagePrev and PageNext.
    engine::Handle<engine::ui::Button> unlockBtn;
    engine::Handle<engine::ui::Button> prevBtn;
    engine::Handle<engine::ui::Button> nextBtn;

private:
    void LockAll();
    void ShowPage();
    int pageIndex = 0;
};
