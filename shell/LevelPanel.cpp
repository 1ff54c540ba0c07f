/*
 * Drives the level select. Init wires the buttons, locks each level button and then opens as many
 * as BrawnManager reports, so the stored count decides what can be played. Paging only switches
 * which page node is active. A level click pays one brawn, leaves the chosen number in the shared
 * wallet and starts the loading scene.
 */
#include "shell/LevelPanel.h"

#include "channel/AdShow.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "shell/BrawnManager.h"
#include "shell/BrawnPanel.h"
#include "shell/ShellRoutes.h"
#include "shell/UIManagerQ.h"
#include "shell/UnlockPanel.h"

SW_REGISTER_COMPONENT_WITH_BASE(LevelPanel, BasePanel,
                                engine::Field("levelButtons", &LevelPanel::levelButtons),
                                engine::Field("pages", &LevelPanel::pages),
                                engine::Field("CloseBtn", &LevelPanel::CloseBtn),
                                engine::Field("unlockBtn", &LevelPanel::unlockBtn),
                                engine::Field("prevBtn", &LevelPanel::prevBtn),
                                engine::Field("nextBtn", &LevelPanel::nextBtn));

namespace {

// Keeps clicks and lock mark in step; a missing Button or mark is passed over.
void SetLocked(engine::Node& levelButton, bool locked) {
    if (auto* button = levelButton.GetComponent<engine::ui::Button>()) button->SetInteractable(!locked);
    if (engine::Node* mark = levelButton.Child(1)) mark->SetActive(locked);
}

}  // namespace

void LevelPanel::Init() {
    OnClick(
        CloseBtn, [] { UIManagerQ::Instance().HidePanel<LevelPanel>(); }, Click::None);
    OnClick(unlockBtn, [this] { UnLocked(); });
    OnClick(prevBtn, [this] { PagePrev(); });
    OnClick(nextBtn, [this] { PageNext(); });
    for (size_t i = 0; i < levelButtons.size(); ++i) {
        engine::Node* node = levelButtons[i].Get();
        auto* button = node ? node->GetComponent<engine::ui::Button>() : nullptr;
        if (!button) continue;
        // Index 0 starts level 1. A button skipped above still uses up its number, so later levels
        // keep theirs.
        const int levelID = static_cast<int>(i) + 1;
        button->onClick.Subscribe([this, levelID] { GetClickLevelID(levelID); }, this);
    }
    // Locking has to come first: SetUnLockingStatus only opens buttons and would otherwise be
    // undone.
    LockAll();
    SetUnLockingStatus();
    pageIndex = 0;
    ShowPage();
}

void LevelPanel::LockAll() {
    for (auto& handle : levelButtons) {
        if (engine::Node* node = handle.Get()) SetLocked(*node, true);
    }
}

// With Levels() at 3, indices 0 to 2 open; a count beyond the list stops at its end.
void LevelPanel::SetUnLockingStatus() {
    const int unlocked = BrawnManager::Instance().Levels();
    for (int i = 0; i < unlocked && i < static_cast<int>(levelButtons.size()); ++i) {
        if (engine::Node* node = levelButtons[i].Get()) SetLocked(*node, false);
    }
}

void LevelPanel::ShowPanel() {
    BasePanel::ShowPanel();
    AdShow::AdLevelChoose();
}

void LevelPanel::HidePanel(Callback cellBack) {
    BasePanel::HidePanel(std::move(cellBack));
    AdShow::AdHome();
}

void LevelPanel::GetClickLevelID(int levelID) {
    BrawnManager& wallet = BrawnManager::Instance();
    if (wallet.Brawns() <= 0) {
        UIManagerQ::Instance().ShowPanel<BrawnPanel>();
        return;
    }
    wallet.SetBrawns(wallet.Brawns() - 1);
    // Later code reads the level from the wallet singleton: LevelRun::Next counts on from this
    // value.
    wallet.tempLevelId = levelID;
    shellroutes::LoadScene("LoadScene");
    PlayClick();
}

void LevelPanel::UnLocked() {
    UIManagerQ::Instance().ShowPanel<UnlockPanel>();
}

void LevelPanel::ShowPage() {
    for (size_t i = 0; i < pages.size(); ++i) {
        if (engine::Node* page = pages[i].Get()) page->SetActive(static_cast<int>(i) == pageIndex);
    }
}

void LevelPanel::PagePrev() {
    if (pages.empty()) return;
    // Wraps backwards: with 3 pages, page 0 goes to page 2. The empty check above keeps the index
    // from becoming -1.
    pageIndex = pageIndex - 1 < 0 ? static_cast<int>(pages.size()) - 1 : pageIndex - 1;
    ShowPage();
    AdShow::AdCom();
}

void LevelPanel::PageNext() {
    if (pages.empty()) return;
    // Wraps forwards: with 3 pages, page 2 goes to page 0.
    pageIndex = pageIndex + 1 >= static_cast<int>(pages.size()) ? 0 : pageIndex + 1;
    ShowPage();
    AdShow::AdCom();
}
