#pragma once
// The nine-box draw: each box holds a fixed prize and stays open for good.
// Two boxes are free per opening while more than seven are closed; after
// that a box comes only after a video.
#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "shell/BasePanel.h"

namespace engine {
struct Sprite;
}
class GirdItem;
class GirdImg;

class GirdPanel : public BasePanel {
public:
    static constexpr const char* BoxKey = "GirdBox";

    GirdPanel();

    void Init() override;
    void ShowPanel() override;

    std::shared_ptr<const engine::Sprite> GetImg(int type) const;
    static int GetDrawType(int dwId);
    void DrawBox();
    void AdDrawBox();
    void OnDraw(int dwId);

    // The debug-log text and amount of box 0 to 8 (its kind is GetDrawType).
    struct Prize {
        const char* log;
        int amount;
    };
    static Prize PrizeOf(int dwId);

    engine::Handle<engine::ui::Button> closeBtn;
    engine::Handle<engine::ui::Button> openBtn;
    engine::Handle<engine::ui::Button> freeBtn;
    std::vector<engine::Handle<GirdItem>> Items;
    std::vector<engine::Handle<GirdImg>> imgs;
    std::vector<std::shared_ptr<const engine::Sprite>> sprites;

    const std::vector<int>& ClosedBoxes() const { return dwIds; }

private:
    void OpenRandomBox();
    // Grant, store and notice of box 0 to 8, with or without a live panel.
    static void GrantBox(int dwId);
    // A random box of those the store holds closed, for a video whose panel closed.
    static void OpenStoredBox();
    static void AllOpenAlert();
    void ShowVideoButton();

    std::vector<int> dwIds;
    int drawCount = 0;
    int drawLimitCount = 2;
};
