#pragma once
// The lottery panels on the shell fixture: a clock for the sign-in, hooks
// that count the home refreshes and the coin panel, video answers and the
// reward notice.
#include <ctime>
#include <string>

#include "ShellTestSupport.h"
#include "engine/core/Node.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Button.h"
#include "shell/LotteryLinks.h"
#include "shell/RewardDisplays.h"
#include "shell/SignPanel.h"
#include "shell/TipsPanel.h"
#include "tests/support/LocalTime.h"

namespace lotterytest {

using Clock = std::chrono::system_clock;

inline Clock::time_point Local(int year, int month, int day, int hour = 12, int minute = 0) {
    return testsupport::LocalTime(year, month, day, hour, minute);
}

struct LotteryFixture : shelltest::ShellFixture {
    int coinsPanelShown = 0;
    int homeCoins = 0;
    int homeBrawns = 0;

    void SetUp() override {
        ShellFixture::SetUp();
        RewardDisplays::getCoinsPanel = [this] { ++coinsPanelShown; };
        RewardDisplays::homeCoins = [this] { ++homeCoins; };
        RewardDisplays::homeBrawns = [this] { ++homeBrawns; };
    }
    void TearDown() override {
        RewardDisplays::getCoinsPanel = nullptr;
        RewardDisplays::homeCoins = nullptr;
        RewardDisplays::homeBrawns = nullptr;
        SignPanel::clockForTests = nullptr;
        ShellFixture::TearDown();
    }
    engine::PreferenceStore& store() { return engine::Prefs(); }
    // The shown panel after its first frame (its Init has run).
    template <class T>
    T* Open() {
        T* panel = ui().ShowPanel<T>();
        Frame();
        return panel;
    }
    template <class T>
    void Close() {
        ui().HidePanel<T>();
        ASSERT_TRUE(
            FramesUntil([&] { return !ui().Live(engine::ComponentRegistry::Global().NameOf(typeid(T))); }));
    }
    void Watch() { receiver->callMsg("watched"); }
    void Refuse() { receiver->callFail("closed"); }
    bool Alerted(const std::string& text) const { return Sent("ADShowAlert", text); }
    TipsPanel* Notice() { return static_cast<TipsPanel*>(ui().Live("TipsPanel")); }
    // Waits for the reward notice and collects it.
    bool Collect() {
        if (!FramesUntil([&] { return Notice() && Notice()->GetNode().ActiveInHierarchy(); })) return false;
        Frame();  // its Init wires the get button
        Notice()->getBtn->Click();
        return true;
    }
};

}  // namespace lotterytest
