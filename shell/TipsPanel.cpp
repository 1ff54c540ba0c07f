/*
 * Shows one reward and waits for its button. UpdateContext sets the picture, the text and, for a
 * counted reward, the completion; Collect then grants the adventure points, runs that completion
 * and hides the panel.
 */
#include "shell/TipsPanel.h"

#include "app/base/ConstTables.h"
#include "app/base/GameFacade.h"
#include "channel/AdShow.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/image/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "player_data/PlayerDataManager.h"
#include "shell/UIManagerQ.h"

SW_REGISTER_COMPONENT_WITH_BASE(TipsPanel, BasePanel, engine::Field("image", &TipsPanel::image),
                                engine::Field("countText", &TipsPanel::countText),
                                engine::Field("getBtn", &TipsPanel::getBtn),
                                engine::Field("sprites", &TipsPanel::sprites));

void TipsPanel::Init() {
    // Collect plays the click itself at its end, so the wiring asks for none.
    OnClick(
        getBtn, [this] { Collect(); }, Click::None);
}

void TipsPanel::Collect() {
    auto* data = GameFacade().GetManager<PlayerDataManager>(ManagerName::PlayerDataManager);
    if (data) {
        data->AddAdventurePoints(AdventurePoints);
    } else {
        engine::Log::Info(
            "TipsPanel: no PlayerDataManager in this scene, the adventure points are not granted");
    }
    // Taken out and cleared before the call, so the completion runs once and may itself set a new
    // one through UpdateContext without losing it.
    Callback done = std::move(GetAction);
    GetAction = nullptr;
    if (done) done();
    UIManagerQ::Instance().HidePanel<TipsPanel>();
    PlayClick();
}

void TipsPanel::UpdateContext(int type, int count, Callback cellBack) {
    GetAction = std::move(cellBack);
    GetImg(type);
    if (engine::ui::Text* text = countText.Get()) text->SetText("x" + std::to_string(count));
}

void TipsPanel::UpdateContext(const std::string& name, std::shared_ptr<const engine::Sprite> icon) {
    // Without an icon the previous picture stays, while the name is still written.
    if (engine::ui::Image* img = image.Get(); img && icon) img->sprite = std::move(icon);
    if (engine::ui::Text* text = countText.Get()) text->SetText(name);
}

void TipsPanel::GetImg(int type) {
    // Type 2 takes the second sprite and any other type the first; a missing sprite leaves the
    // picture unchanged.
    const size_t index = type == 2 ? 1 : 0;
    engine::ui::Image* img = image.Get();
    if (!img || index >= sprites.size() || !sprites[index]) return;
    img->sprite = sprites[index];
    img->SetNativeSize();
}

void TipsPanel::ShowPanel() {
    BasePanel::ShowPanel();
    AdShow::AdCom();
}
