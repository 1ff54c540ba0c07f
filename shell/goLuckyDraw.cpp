/*
 * Runs one lottery draw: StartLuckyDraw checks the stored chances, picks the winning box before
 * anything moves and starts Move, which walks the highlight there in timed steps and then hands
 * the box to DrawPanel for the reward. isRotate marks a draw still to be paid: it blocks a second
 * start and tells OnDisable whether to pay `drawn` itself. Both paths clear it before paying, so
 * one draw is not paid twice.
 */
#include "shell/goLuckyDraw.h"

#include <charconv>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/DrawPanel.h"
#include "shell/LotteryLinks.h"
#include "shell/RewardDisplays.h"
#include "shell/UIManagerQ.h"

SW_REGISTER_COMPONENT(goLuckyDraw, engine::Field("transparentBox", &goLuckyDraw::transparentBox),
                      engine::Field("boxList", &goLuckyDraw::boxList));

namespace {

constexpr float StepSeconds = 0.1f;

}  // namespace

void goLuckyDraw::Start() {
    num = lottery::StoredInt(drawCountPPName);
    if (engine::ui::Image* box = transparentBox.Get()) box->GetNode().SetActive(false);
}

void goLuckyDraw::OnDisable() {
    if (!isRotate) return;
    isRotate = false;
    engine::Log::Info("goLuckyDraw: the run was cut short, box " + std::to_string(drawn) +
                      " is paid at once");
    DrawPanel::GrantDraw(drawn);
    RewardDisplays::HomeBrawns();
    RewardDisplays::HomeCoins();
}

std::vector<int> goLuckyDraw::ParseWeights(const std::string& text) {
    std::vector<int> weights;
    size_t at = 0;
    while (at <= text.size()) {
        size_t end = text.find('-', at);
        if (end == std::string::npos) end = text.size();
        int value = 0;
        // A part that is no number leaves 0, so "30--5" gives 30, 0, 5 and an empty text a single
        // 0; later weights keep their box index.
        std::from_chars(text.data() + at, text.data() + end, value);
        weights.push_back(value);
        at = end + 1;
    }
    return weights;
}

// The weights 30-30-26-10-1-1-1-1 have running sums 30, 60, 86, 96, 97, 98, 99, 100. So r = 59
// picks box 1 and r = 60 box 2. No sum exceeds r = 100, which falls to box 0 and, with r = 1 to
// 29, makes up its 30 in 100.
int goLuckyDraw::PickWeighted(const std::vector<int>& rate, int r) {
    int sum = 0;
    for (size_t i = 0; i < rate.size(); ++i) {
        sum += rate[i];
        if (sum > r) return static_cast<int>(i);
    }
    return 0;
}

int goLuckyDraw::RandomNum(const std::vector<int>& rate, int total) {
    engine::Random& random = engine::Engine::Current().random;
    if (rate.empty()) return random.Range(0, 8);
    return PickWeighted(rate, random.Range(1, total + 1));
}

void goLuckyDraw::StartLuckyDraw() {
    num = lottery::StoredInt(drawCountPPName);
    DrawPanel* panel = UIManagerQ::Instance().GetPanel<DrawPanel>();
    if (num <= 0) {
        if (panel) panel->AddDrawCount();
        return;
    }
    if (isRotate) return;
    engine::Log::Info("开始抽奖");
    isRotate = true;
    AA = ParseWeights(Weights);
    const int k = RandomNum(AA, 100);
    engine::Log::Info("抽奖:" + std::to_string(k));
    // Checked before the chance is taken, so a box absent from the template costs nothing.
    if (k < 0 || static_cast<size_t>(k) >= boxList.size() || !boxList[k]) {
        engine::Log::Warning("goLuckyDraw: no ring box " + std::to_string(k) + " on the template");
        isRotate = false;
        return;
    }
    chooseBox = boxList[k];
    drawn = k;
    if (engine::ui::Image* box = transparentBox.Get()) box->GetNode().SetActive(true);
    StartRoutine(Move(k));
    --num;
    engine::Log::Info("次数" + std::to_string(num));
    if (num <= 0) num = 0;
    lottery::StoreInt(drawCountPPName, num);
    if (panel) panel->InitDrawCount();
    if (engine::Node* label = chooseBox->FindChild("Text")) {
        if (auto* text = label->GetComponent<engine::ui::Text>()) engine::Log::Info(text->GetText());
    }
}

glm::vec3 goLuckyDraw::StepPosition(size_t box) const {
    const glm::vec3 p = boxList[box] ? boxList[box]->transform.LocalPosition() : glm::vec3(0.0f);
    return glm::vec3(p.x, p.y - 8.0f, 0.0f);
}

engine::Routine goLuckyDraw::StepTo(size_t box) {
    engine::ui::Image* highlight = transparentBox.Get();
    if (!highlight) co_return;
    engine::Tween step = engine::Tweens::LocalMove(highlight->GetNode(), StepPosition(box), StepSeconds)
                             .SetUpdate(engine::UpdateType::Game)
                             .SetLink(&highlight->GetNode());
    co_await engine::Wait::Seconds(StepSeconds);
    // The wait may end a frame before the tween does: stand exactly on the box.
    if (step) step.Complete();
}

engine::Routine goLuckyDraw::Move(int k) {
    engine::Log::Info("抽奖动画");
    const size_t boxes = boxList.size();
    // The first leg runs from the previous draw's box to the end of the ring. With eight boxes,
    // index 0 and k = 2, that is 8 steps, then two laps of 8, then boxes 0, 1 and 2: 27 steps,
    // about 2.7 seconds.
    for (size_t i = static_cast<size_t>(std::max(index, 0)); i < boxes; ++i)
        co_await StepTo(i);
    index = k;
    for (int lap = 0; lap < 2; ++lap) {
        for (size_t i = 0; i < boxes; ++i)
            co_await StepTo(i);
    }
    const glm::vec3 target = StepPosition(static_cast<size_t>(k));
    for (size_t i = 0; i < boxes; ++i) {
        engine::ui::Image* highlight = transparentBox.Get();
        // Once the highlight is on the target, the remaining passes come here and wait for
        // nothing. The exact comparison relies on StepTo finishing its tween on the same
        // StepPosition value.
        if (highlight && highlight->GetNode().transform.LocalPosition() == target) {
            highlight->GetNode().transform.SetLocalPosition(target);
        } else {
            co_await StepTo(i);
        }
    }
    isRotate = false;
    if (DrawPanel* panel = UIManagerQ::Instance().GetPanel<DrawPanel>()) {
        panel->InitDrawCount();
        panel->GetRewardDraw(k);
    }
}
