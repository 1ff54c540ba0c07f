/*
 * Runs a prize wheel paid with coins or with a video that gives several spins. Each spin draws its
 * segment first, turns the wheel to it, pays it in OnTurnFinished and then shows a notice.
 * Drawflag links the parts: it stays false during a spin and turns true when the notice is done,
 * which lets PlayFiveDraw start the next one. videoSpinsOwed counts video spins not yet paid, so
 * that HidePanel can settle them.
 */
#include "shell/TurnPanel.h"

#include <array>
#include <string>

#include "channel/AdShow.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "shell/BrawnManager.h"
#include "shell/LotteryLinks.h"
#include "shell/RewardDisplays.h"
#include "shell/UIManagerQ.h"

SW_REGISTER_COMPONENT_WITH_BASE(TurnPanel, BasePanel, engine::Field("turnTable", &TurnPanel::turnTable),
                                engine::Field("adDrawBtn", &TurnPanel::adDrawBtn),
                                engine::Field("coinDrawBtn", &TurnPanel::coinDrawBtn),
                                engine::Field("closeBtn", &TurnPanel::closeBtn),
                                engine::Field("price", &TurnPanel::price),
                                engine::Field("drawPrice", &TurnPanel::drawPrice));

// Ids run from 1, so id 4 reads entry 3: kind 2, amount 2. An id outside 1 to 8 gives zero coins,
// which makes granting it harmless.
TurnPanel::Segment TurnPanel::SegmentOf(int id) {
    static constexpr std::array<Segment, 8> Segments{{{"奖励100金币", 1, 100},
                                                      {"奖励1体力", 2, 1},
                                                      {"奖励200金币", 1, 200},
                                                      {"奖励2体力", 2, 2},
                                                      {"奖励300金币", 1, 300},
                                                      {"奖励3体力", 2, 3},
                                                      {"奖励400金币", 1, 400},
                                                      {"奖励4体力", 2, 4}}};
    if (id < 1 || id > 8) return {"", 1, 0};
    return Segments[id - 1];
}

void TurnPanel::Init() {
    if (engine::ui::Text* text = price.Get()) text->SetText("X" + std::to_string(drawPrice));
    OnClick(adDrawBtn, [this] { AdPlayTurn(); });
    OnClick(coinDrawBtn, [this] { PlayTurn(); });
    OnClick(closeBtn, [] { UIManagerQ::Instance().HidePanel<TurnPanel>(); });
}

void TurnPanel::SetButtons(bool interactable) {
    for (auto* b : {adDrawBtn.Get(), coinDrawBtn.Get(), closeBtn.Get()}) {
        if (b) b->SetInteractable(interactable);
    }
}

void TurnPanel::PlayTurn() {
    BrawnManager& wallet = BrawnManager::Instance();
    if (wallet.Coins() < drawPrice) {
        RewardDisplays::ShowGetCoins();
        return;
    }
    // The price is taken before the wheel turns; isFiveDraw is cleared so that this spin is not
    // counted against a video's.
    wallet.DelCoins(drawPrice);
    RewardDisplays::HomeCoins();
    isFiveDraw = false;
    PlayDraw();
}

void TurnPanel::AdPlayTurn() {
    // The panel may be gone when the video ends, so the callback holds a handle and not the bare
    // pointer.
    engine::Handle<TurnPanel> self(this);
    lottery::RequestVideo("Draws", [self](bool watched) {
        if (!watched) {
            AdShow::AdAlert("抽奖失败!", "Lottery failed!");
            return;
        }
        TurnPanel* panel = self.Get();
        if (!panel) {
            // Closed while the video ran: the watched video still pays its spins.
            GrantUnseenSpins(VideoSpins);
            return;
        }
        panel->isFiveDraw = true;
        panel->videoSpinsOwed = VideoSpins;
        panel->StartRoutine(panel->PlayFiveDraw());
    });
}

void TurnPanel::PlayDraw() {
    engine::Random& random = engine::Engine::Current().random;
    // The upper bound is excluded, so this gives 4 or 5 whole turns.
    const int turns = random.Range(4, 6);
    const int segment = random.Range(1, 8);  // segment 8 is never drawn
    Spin(turns, segment);
}

void TurnPanel::Spin(int turns, int segment) {
    // Drawflag is false after a finished draw and at each step of PlayFiveDraw, so this locks the
    // buttons for the spin.
    SetButtons(Drawflag);
    if (sequence) sequence.Kill(false);
    sequence = engine::Sequence();
    // The prize is settled here; OnTurnFinished pays this id and does not read the wheel's angle.
    dwId = segment;
    engine::Node* wheel = turnTable.Get();
    // Without a wheel the spin ends at once, so the prize is still paid and a waiting PlayFiveDraw
    // still moves on.
    if (!wheel) {
        engine::Log::Warning("TurnPanel: no wheel on the template");
        OnTurnFinished();
        return;
    }
    const float a = wheel->transform.LocalEulerAngles().z;
    // Past the drawn segment's angle by whole turns, wherever the wheel stands.
    const float by =
        -(static_cast<float>(turns) * 360.0f + 360.0f - static_cast<float>(segment - 1) * 45.0f + a);
    engine::Handle<TurnPanel> self(this);
    sequence =
        engine::Tweens::NewSequence()
            .Append(engine::Tweens::RotateBy(*wheel, glm::vec3(0.0f, 0.0f, by), 4.0f, engine::Space::World))
            .SetEase(engine::Ease::InOutCubic)
            .SetUpdate(engine::UpdateType::Game)
            .SetLink(this)
            .OnUpdate([self] {
                if (TurnPanel* p = self.Get()) p->OnTurnUpdate();
            })
            .OnComplete([self] {
                if (TurnPanel* p = self.Get()) p->OnTurnFinished();
            });
}

void TurnPanel::OnTurnUpdate() {
    Drawflag = false;
}

// Pays at once and returns the segment, so that the caller can word the notice; the notice itself
// adds nothing to the balance here.
TurnPanel::Segment TurnPanel::GrantSegment(int id) {
    engine::Log::Info("奖牌ID:" + std::to_string(id));
    const Segment s = SegmentOf(id);
    engine::Log::Info(s.log);
    if (s.kind == 2) {
        BrawnManager::Instance().AddBrawns(s.amount);
    } else {
        BrawnManager::Instance().AddCoins(s.amount);
    }
    return s;
}

// Needs no panel, since it also runs after the panel is gone. Draws of 100 coins, 200 coins and 1
// brawn are all paid, but the single notice names one kind: 300 coins here, brawns only when no
// coins came up.
void TurnPanel::GrantUnseenSpins(int count) {
    engine::Random& random = engine::Engine::Current().random;
    int coins = 0;
    int brawns = 0;
    for (int spin = 0; spin < count; ++spin) {
        const Segment s = GrantSegment(random.Range(1, 8));
        (s.kind == 2 ? brawns : coins) += s.amount;
    }
    engine::Log::Info("结束抽奖");
    // One notice for the lot: there is no wheel left to wait on between them.
    const bool showCoins = coins > 0;
    lottery::ShowReward(showCoins ? 1 : 2, showCoins ? coins : brawns, [] {
        RewardDisplays::HomeBrawns();
        RewardDisplays::HomeCoins();
    });
}

void TurnPanel::OnTurnFinished() {
    const Segment s = GrantSegment(dwId);
    // Lowered as soon as the prize is paid, before the notice, so closing the panel during the
    // notice does not pay this spin again.
    if (isFiveDraw && videoSpinsOwed > 0) --videoSpinsOwed;
    engine::Handle<TurnPanel> self(this);
    lottery::ShowReward(s.kind, s.amount, [self] {
        if (TurnPanel* p = self.Get()) {
            p->Drawflag = true;
            p->SetButtons(true);
            // No routine waits on a coin draw, and the next Spin passes Drawflag to SetButtons:
            // left true, it would keep the buttons live while the wheel turns.
            if (!p->isFiveDraw) p->Drawflag = false;
        }
        RewardDisplays::HomeBrawns();
        RewardDisplays::HomeCoins();
    });
}

engine::Routine TurnPanel::PlayFiveDraw() {
    int counter = VideoSpins;
    while (counter > 0) {
        // Cleared before the draw: a true left from the previous notice would let the wait below
        // pass at once and leave the buttons enabled.
        Drawflag = false;
        PlayDraw();
        --counter;
        co_await engine::Wait::Until([this] { return Drawflag; });
    }
    engine::Log::Info("结束抽奖");
    // The last notice left it true; the next coin draw needs it false to lock the buttons.
    Drawflag = false;
}

void TurnPanel::ShowPanel() {
    BasePanel::ShowPanel();
    AdShow::AdInGame();
}

void TurnPanel::HidePanel(Callback cellBack) {
    if (videoSpinsOwed > 0) {
        // Closed in the middle of a video's run (a scene change can do it mid-spin): the rest is paid now.
        const int owed = videoSpinsOwed;
        // Zeroed first, so a second hide finds nothing owed. The routine and the wheel are stopped
        // before paying, because a spin still turning is part of the owed count and would
        // otherwise be paid twice.
        videoSpinsOwed = 0;
        StopAllRoutines();
        if (sequence) sequence.Kill(false);
        GrantUnseenSpins(owed);
    }
    BasePanel::HidePanel(std::move(cellBack));
    AdShow::AdHome();
}
