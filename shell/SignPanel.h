#pragma once
// The seven-day sign-in. The first sign-in stores its date; each later
// calendar day is the next day of the cycle. A day that passed unsigned can
// be made up after a video. Once the seven days are over, or when the stored
// date cannot be read or lies after today, a new cycle starts.
#include <array>
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "shell/BasePanel.h"

namespace engine {
class Node;
}  // namespace engine

class SignPanel : public BasePanel {
public:
    using Clock = std::chrono::system_clock;

    static constexpr const char* CountKey = "checkDayCount";
    static constexpr const char* DayKey = "checkDay";
    static constexpr const char* RecordKey = "CheckInRecord";

    void Init() override;
    void ShowPanel() override;
    void HidePanel(Callback cellBack) override;

    // id counts days from 1.
    void Sign(int id);
    void BuSign(int id);
    void GetReward(int today);
    // The sign-in state from the store, shown on the day nodes.
    void Refresh();

    // The coins of a day index (200 outside the cycle).
    static int RewardOf(int today);
    // Grants a day's coins, refreshes the home display and tells the player.
    static void GetRewardCoins(int today);
    // The local date in its short form ("2026/12/23"), and back to that day's local midnight.
    static std::string FormatDay(Clock::time_point t);
    static std::optional<Clock::time_point> ParseDay(const std::string& text);
    // The clock of the sign-in (tests set it; empty is the system clock).
    static inline std::function<Clock::time_point()> clockForTests;

    engine::Handle<engine::ui::Button> closeBtn;
    std::vector<engine::Handle<engine::Node>> checkInButtons;
    std::array<int, 7> checkInRecords{};

    int DiffDay() const { return diffDay; }

private:
    static Clock::time_point Now();
    void NewCycle();
    void StoreRecords();
    void ShowDay(engine::Node& day, int i);

    int diffDay = 0;
    int signId = 0;
    int rewardDay = 7;
};
