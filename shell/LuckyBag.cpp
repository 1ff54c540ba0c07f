/*
 * Supplies the shared parts of the tap-to-fill pop-ups. The caller owns the tap count and lends it
 * by reference: Tap raises it and reports a full meter, while Decay drains it between taps. Draw
 * picks a table index, which one of the two grant functions turns into wallet credit and a Prize
 * for the notice. Waits and tweens here use real time, so they go on while SetTimeScale holds the
 * game clock still.
 */
#include "shell/LuckyBag.h"

#include <array>

#include "audio/BKMusic.h"
#include "channel/AdShow.h"
#include "channel/ClientIdeSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "shell/BrawnManager.h"

namespace luckybag {

namespace {

// A row holds either coins or brawns for the lucky bag, and coins above 0 decide which; the
// apology bag reads only its own column.
struct Entry {
    const char* log;
    int coins;    // the lucky bag's prize when it is coins
    int brawns;   // the lucky bag's prize when it is brawns, 0 when it is coins
    int apology;  // the apology bag's brawns
};

// The seventh entry (400 coins, 4 brawns) stays in the table but is never drawn.
constexpr std::array<Entry, 7> Table{{
    {"奖励100金币", 100, 0, 1},
    {"奖励1体力", 0, 1, 1},
    {"奖励200金币", 200, 0, 2},
    {"奖励2体力", 0, 2, 2},
    {"奖励300金币", 300, 0, 3},
    {"奖励3体力", 0, 3, 3},
    {"奖励400金币", 400, 0, 4},
}};
// Upper bound given to Range, which leaves it out: draws run from 0 to 5.
constexpr int Drawn = 6;

// Checks against the whole table, so 6 is accepted here although Draw does not yield it. Any other
// index outside logs a warning and gives null, which the grant functions turn into a Prize of kind
// 0 with nothing credited.
const Entry* At(int draw) {
    if (draw < 0 || draw >= static_cast<int>(Table.size())) {
        engine::Log::Warning("Lucky bag: no prize " + std::to_string(draw));
        return nullptr;
    }
    return &Table[static_cast<size_t>(draw)];
}

void SetBar(const engine::Handle<engine::ui::Slider>& bar, float value) {
    if (engine::ui::Slider* s = bar.Get()) s->SetValue(value);
}

}  // namespace

int Draw() {
    return engine::Engine::Current().random.Range(0, Drawn);
}

// Draw 2 adds 200 coins and returns {1, 200}; draw 3 has no coins, so it adds 2 brawns and returns
// {2, 2}.
Prize GrantLuckyBag(int draw) {
    const Entry* e = At(draw);
    if (!e) return {};
    engine::Log::Info(e->log);
    if (e->coins > 0) {
        BrawnManager::Instance().AddCoins(e->coins);
        return {KindCoins, e->coins};
    }
    BrawnManager::Instance().AddBrawns(e->brawns);
    return {KindBrawns, e->brawns};
}

Prize GrantApologyBag(int draw) {
    const Entry* e = At(draw);
    if (!e) return {};
    engine::Log::Info(e->log);
    BrawnManager::Instance().AddBrawns(e->apology);
    // The notice gets the lucky bag's kind of the entry, though brawns are granted.
    return {e->coins > 0 ? KindCoins : KindBrawns, e->apology};
}

// With btnMax 10 and threshold 8, a tap at 6 shows 0.7 and returns false; a tap at 7.2 gives 8.2,
// fills the bar, resets the count and returns true. A btnMax of 0 shows a full bar instead of
// dividing by zero.
bool Tap(float& btnNum, int btnMax, int threshold, engine::Handle<engine::ui::Slider> bar) {
    btnNum += 1.0f;
    AdShow::AdVibShort();
    if (BKMusic* music = BKMusic::Instance()) music->PlaySound("Sounds/FDBtn");
    SetBar(bar, btnMax > 0 ? btnNum / static_cast<float>(btnMax) : 1.0f);
    if (btnNum < static_cast<float>(threshold)) return false;
    SetBar(bar, 1.0f);
    btnNum = 0.0f;
    return true;
}

// Both references are read again after each wait, so the caller's fields must outlive the routine.
// Taking 0.1 every 0.1 s drains a count of 3 in about three seconds; at 0 the loop keeps running,
// ready for the next tap.
engine::Routine Decay(float& btnNum, const int& btnMax, engine::Handle<engine::ui::Slider> bar) {
    while (btnNum < static_cast<float>(btnMax)) {
        co_await engine::Wait::RealSeconds(0.1f);
        btnNum -= 0.1f;
        if (btnNum < 0.0f) btnNum = 0.0f;
        SetBar(bar, btnMax > 0 ? btnNum / static_cast<float>(btnMax) : 0.0f);
    }
}

engine::Routine CloseButtonDelay(engine::Handle<engine::ui::Button> button, int seconds, float fadeTime) {
    if (engine::ui::Button* b = button.Get()) {
        b->GetNode().SetActive(true);
        b->GetNode().transform.SetLocalScale(glm::vec3(0.0f));
    }
    co_await engine::Wait::RealSeconds(static_cast<float>(seconds));
    // Looked up again because the button may have been destroyed during the wait.
    if (engine::ui::Button* b = button.Get()) {
        engine::Tweens::Scale(b->GetNode(), 1.0f, fadeTime)
            .SetEase(engine::Ease::OutBounce)
            .SetUpdate(engine::UpdateType::Unscaled);
    }
}

engine::Routine ItemEntrance(engine::Handle<engine::Node> item) {
    engine::Node* node = item.Get();
    if (!node) co_return;
    node->SetActive(true);
    if (node->ChildCount() == 0) co_return;
    // Held as a handle across the wait, so a child destroyed meanwhile ends the routine instead of
    // leaving a dangling pointer.
    engine::Handle<engine::Node> child(node->Child(0));
    child->transform.SetLocalScale(glm::vec3(0.0f));
    co_await engine::Wait::RealSeconds(0.1f);
    engine::Node* c = child.Get();
    if (!c) co_return;
    engine::Tweens::NewSequence()
        .Append(engine::Tweens::Scale(*c, 1.0f, 0.3f).SetEase(engine::Ease::InOutBack))
        // Rocks by 20 degrees off the picture's own rest: a target of 20 degrees would
        // swing a picture drawn turned over (the balloon rests at 180) through 160.
        .Append(engine::Tweens::RotateBy(*c, glm::vec3(0.0f, 0.0f, 20.0f), 0.3f)
                    .SetEase(engine::Ease::Linear)
                    .SetLoops(-1, engine::LoopType::Yoyo))
        .SetUpdate(engine::UpdateType::Unscaled);
}

void RequestVideo(const std::string& operation, std::function<void()> grant) {
    engine::Log::Info("请求视频，需要制定类型 QOperate.LBR或QOperate.RP");
    // The grant is kept until the answer arrives, possibly after the pop-up has gone, so whatever
    // it captures must still be valid then.
    ClientIdeSystem::Control("ADShowVideo", operation, BoolCallback([grant = std::move(grant)](bool watched) {
                                 if (!watched) return;
                                 engine::Log::Info("获得道具");
                                 grant();
                             }));
}

void SetTimeScale(float scale) {
    engine::Engine::Current().time.SetTimeScale(scale);
}

void DestroyTagged(const std::string& tag) {
    engine::World& world = engine::Engine::Current().world;
    // Removes just the one node the lookup returns; no match does nothing.
    if (engine::Node* n = world.FindWithTag(tag)) world.Destroy(n);
}

}  // namespace luckybag
