#pragma once
// The lucky wheel: a spin for coins or five spins after a video. Each spin
// comes to rest on its drawn segment, and its reward is granted through the
// notice; the next spin of a video run waits until the notice is collected.
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/tween/TweenHandle.h"
#include "shell/BasePanel.h"

namespace engine {
class Node;
}  // namespace engine

namespace engine::ui {
class Text;
}

class TurnPanel : public BasePanel {
public:
    void Init() override;
    void ShowPanel() override;
    void HidePanel(Callback cellBack) override;

    void PlayTurn();
    void AdPlayTurn();
    // A spin with drawn turns and segment; Spin is the same with both given.
    void PlayDraw();
    void Spin(int turns, int segment);
    void OnTurnUpdate();
    void OnTurnFinished();
    engine::Routine PlayFiveDraw();

    // The debug-log text, kind (1 coins, 2 brawns) and amount of a segment 1 to 8.
    struct Segment {
        const char* log;
        int kind;
        int amount;
    };
    static Segment SegmentOf(int id);
    static constexpr int VideoSpins = 5;

    engine::Handle<engine::Node> turnTable;
    engine::Handle<engine::ui::Button> adDrawBtn;
    engine::Handle<engine::ui::Button> coinDrawBtn;
    engine::Handle<engine::ui::Button> closeBtn;
    engine::Handle<engine::ui::Text> price;
    int drawPrice = 500;

    int DrawnSegment() const { return dwId; }
    bool Spinning() const { return static_cast<bool>(sequence); }

private:
    void SetButtons(bool interactable);
    // Logs and grants segment 1 to 8.
    static Segment GrantSegment(int id);
    // Spins of a watched video that the wheel will not show (the panel closed
    // before or during the run), granted at once under one notice.
    static void GrantUnseenSpins(int count);

    engine::Sequence sequence;
    int dwId = 0;
    bool Drawflag = false;
    bool isFiveDraw = false;
    // Spins of the current video run not granted yet.
    int videoSpinsOwed = 0;
};
