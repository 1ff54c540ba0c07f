#pragma once
// The ring draw: chances come five at a time after a video; each draw picks a
// box by weight, the highlight runs round the ring to it, and its prize is
// handed out when the run ends.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "shell/BasePanel.h"

namespace engine {
struct Sprite;
}
namespace engine::ui {
class Text;
}
class goLuckyDraw;

class DrawPanel : public BasePanel {
public:
    static constexpr const char* CountKey = "KelvaneLotteryDrawCount";

    void Init() override;
    void ShowPanel() override;
    void HidePanel(Callback cellBack) override;

    void InitDrawCount();
    int GetDrawCount() const;
    void AddDrawCount();
    void GetRewardDraw(int id);
    // Grants the prize of ring box id: kind 1 coins or 2 brawns with the amount,
    // or kind 0 for an item (its key set) or no such box.
    struct Grant {
        int kind;
        int amount;
    };
    static Grant GrantDraw(int id);

    // The stored key and shown name of the item prize of ring box 4 to 7.
    struct Item {
        const char* key;
        const char* ch;
        const char* en;
    };
    static Item ItemOf(int id);

    engine::Handle<engine::ui::Button> closeBtn;
    engine::Handle<engine::ui::Button> drawBtn;
    engine::Handle<engine::ui::Button> getCountBtn;
    engine::Handle<::goLuckyDraw> goLuckyDraw;
    engine::Handle<engine::ui::Text> numTxt;
    std::vector<std::shared_ptr<const engine::Sprite>> itemSprite;

private:
    std::string drawCountPPName = CountKey;
};
