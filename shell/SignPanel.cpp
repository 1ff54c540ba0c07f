/*
 * Runs a seven-day sign-in from day marks, a count and a first date kept in the preference store.
 * Refresh turns them into diffDay, the index of today counted from the first sign, and into
 * checkInRecords, then draws the day nodes from both. Sign marks today, BuSign a missed day after
 * a video; both pay coins, store the marks and refresh. Refresh reloads the marks, so a change
 * made in memory must be stored before it runs.
 */
#include "shell/SignPanel.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

#include "channel/AdShow.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Button.h"
#include "shell/BrawnManager.h"
#include "shell/LotteryLinks.h"
#include "shell/RewardDisplays.h"
#include "shell/SignInStore.h"
#include "shell/UIManagerQ.h"

SW_REGISTER_COMPONENT_WITH_BASE(SignPanel, BasePanel, engine::Field("closeBtn", &SignPanel::closeBtn),
                                engine::Field("checkInButtons", &SignPanel::checkInButtons),
                                engine::Field("checkInRecords", &SignPanel::checkInRecords));

namespace {

// Must match the size of checkInRecords and of the coin table: the loops below index both up to
// this bound.
constexpr int Days = 7;

// Children of a day node: the make-up button, today's sign button, the signed mark.
constexpr size_t OpenChild = 3;
constexpr size_t TodayChild = 4;
constexpr size_t SignedChild = 5;

std::string RecordName(int i) {
    return std::string(SignPanel::RecordKey) + std::to_string(i);
}

void Show(engine::Node& day, size_t child, bool shown) {
    if (engine::Node* c = day.Child(child)) c->SetActive(shown);
}

// A day node without this child, or without a button under it, is left unwired and the other days
// still work.
void WireChild(SignPanel& panel, engine::Node& day, size_t child, std::function<void()> action) {
    engine::Node* c = day.Child(child);
    auto* button = c ? c->GetComponentInChildren<engine::ui::Button>(true) : nullptr;
    if (!button) return;
    button->onClick.Subscribe(
        [action = std::move(action)] {
            action();
            BasePanel::PlayClick();
        },
        &panel);
}

}  // namespace

SignPanel::Clock::time_point SignPanel::Now() {
    return clockForTests ? clockForTests() : Clock::now();
}

// Month and day are padded to two digits, as in "2026/03/05"; ParseDay reads this form back.
std::string SignPanel::FormatDay(Clock::time_point t) {
    std::time_t seconds = Clock::to_time_t(t);
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y/%m/%d", &local);
    return text;
}

std::optional<SignPanel::Clock::time_point> SignPanel::ParseDay(const std::string& text) {
    int year = 0, month = 0, day = 0;
    char slash1 = 0, slash2 = 0;
    int used = 0;
    // %n stores the characters read but does not count as a conversion, hence 5. For "2026/12/23x"
    // used is 10 against a size of 11, so trailing text is refused.
    if (std::sscanf(text.c_str(), "%5d%c%2d%c%2d%n", &year, &slash1, &month, &slash2, &day, &used) != 5 ||
        static_cast<size_t>(used) != text.size() || slash1 != '/' || slash2 != '/')
        return std::nullopt;
    if (year < 1970 || year > 9999 || month < 1 || month > 12 || day < 1 || day > 31) return std::nullopt;
    std::tm fields{};
    fields.tm_year = year - 1900;
    fields.tm_mon = month - 1;
    fields.tm_mday = day;
    fields.tm_hour = 12;  // noon: a daylight-saving change never moves it to another date
    fields.tm_isdst = -1;
    std::time_t seconds = std::mktime(&fields);
    // mktime rolls 31 February over into March: such a date was never written.
    if (seconds == static_cast<std::time_t>(-1) || fields.tm_mday != day) return std::nullopt;
    // The clock ends centuries before year 9999; a date past its end was never written by it.
    const auto last =
        std::chrono::duration_cast<std::chrono::seconds>(Clock::time_point::max().time_since_epoch());
    // Tested before the conversion, because from_time_t would overflow the clock's tick count past
    // this bound.
    if (seconds >= last.count()) return std::nullopt;
    return Clock::from_time_t(seconds);
}

// Takes an index from 0: 0 pays 200 and 6 pays 5000, while -1 or 7 falls back to 200 instead of
// reading outside the table.
int SignPanel::RewardOf(int today) {
    static constexpr std::array<int, Days> Coins{200, 400, 600, 700, 900, 1000, 5000};
    return today >= 0 && today < Days ? Coins[today] : 200;
}

void SignPanel::Init() {
    OnClick(closeBtn, [] { UIManagerQ::Instance().HidePanel<SignPanel>(); });
    for (size_t i = 0; i < checkInButtons.size(); ++i) {
        engine::Node* day = checkInButtons[i].Get();
        if (!day) continue;
        // Handlers get the day counted from 1, and Sign and BuSign subtract it again. An empty
        // slot is skipped but keeps its number, so the days after it do not shift.
        const int id = static_cast<int>(i) + 1;
        WireChild(*this, *day, OpenChild, [this, id] { BuSign(id); });
        WireChild(*this, *day, TodayChild, [this, id] { Sign(id); });
    }
    Refresh();
}

// Clears the store and diffDay but not checkInRecords; Refresh, which calls it, reloads those
// right afterwards. With the count at 0, the date is not read again until a first sign writes one.
void SignPanel::NewCycle() {
    engine::PreferenceStore& store = engine::Prefs();
    for (int i = 0; i < Days; ++i)
        store.SetInt(RecordName(i), 0);
    store.SetInt(CountKey, 0);
    store.SetString(DayKey, "");
    store.Save();
    diffDay = 0;
}

void SignPanel::Refresh() {
    signin::MendStoredState();
    engine::PreferenceStore& store = engine::Prefs();
    // A count of 0 means the cycle has no first sign yet, so there is no date to measure from and
    // diffDay stays as it is.
    if (store.GetInt(CountKey, 0) >= 1) {
        const std::string first = store.GetString(DayKey, "");
        const auto start = ParseDay(first);
        const int days = start ? AdShow::AdDayDiff(*start, Now()) : 0;
        if (!start) {
            engine::Log::Warning("sign-in: the stored date \"" + first +
                                 "\" cannot be read, a new cycle starts");
            NewCycle();
        } else if (days < 0) {
            // A first day still to come would refuse every sign until it arrived.
            engine::Log::Warning("sign-in: the stored date \"" + first +
                                 "\" lies after today, a new cycle starts");
            NewCycle();
        } else {
            // A difference of 3 makes today the fourth day, index 3; a difference of 9 is capped
            // to 7 and ends the cycle. rewardDay must not drop below Days, or the test below could
            // not succeed and the cycle would not end.
            diffDay = std::min(rewardDay, days);
            if (diffDay >= Days) {
                engine::Log::Info("sign-in: the seven days are over, a new cycle starts");
                NewCycle();
            }
        }
    }
    engine::Log::Info(std::to_string(diffDay));
    // Unsigned days after today become 1, and the next StoreRecords writes that down. After a
    // first sign the store holds 2,1,1,1,1,1,1; two days later diffDay is 2, so index 1 reads 1 as
    // missed and index 2 reads 1 as today's open day.
    for (int i = 0; i < Days; ++i) {
        checkInRecords[i] = store.GetInt(RecordName(i), 0);
        if (i > diffDay && checkInRecords[i] != 2) checkInRecords[i] = 1;
    }
    // Bounded by both sizes: a template with fewer day nodes is fine, and nodes beyond the seventh
    // have no record to show.
    for (size_t i = 0; i < checkInButtons.size() && i < Days; ++i) {
        if (engine::Node* day = checkInButtons[i].Get()) ShowDay(*day, static_cast<int>(i));
    }
}

// Picks which of the three children a day shows from its mark and its place relative to today.
// Mark 2 shows as signed wherever the day lies; marks 0 and 1 both offer the sign button today.
void SignPanel::ShowDay(engine::Node& day, int i) {
    const bool today = i == diffDay;
    if (i > diffDay && checkInRecords[i] != 2) {
        // A day still to come offers neither a sign nor a make-up.
        Show(day, OpenChild, false);
        Show(day, TodayChild, false);
        Show(day, SignedChild, false);
        return;
    }
    switch (checkInRecords[i]) {
        case 0:
            if (!today) return;  // as on the template
            Show(day, OpenChild, false);
            Show(day, TodayChild, true);
            Show(day, SignedChild, false);
            return;
        case 1:
            // Mark 1 on a day already past means missed, so the make-up button appears; on today
            // itself it means the sign button.
            Show(day, OpenChild, !today);
            Show(day, TodayChild, today);
            Show(day, SignedChild, false);
            return;
        case 2:
            Show(day, OpenChild, false);
            Show(day, TodayChild, false);
            Show(day, SignedChild, true);
            return;
        default:
            return;
    }
}

void SignPanel::StoreRecords() {
    engine::PreferenceStore& store = engine::Prefs();
    for (int i = 0; i < Days; ++i)
        store.SetInt(RecordName(i), checkInRecords[i]);
    store.Save();
}

// Signs the day at diffDay, as the last Refresh set it; the id only goes into signId.
void SignPanel::Sign(int id) {
    signId = id - 1;
    const int count = lottery::StoredInt(CountKey);
    // With a sign counted and diffDay still 0, the first day is the one already signed. On later
    // days the mark itself tells, in the test of checkInRecords below.
    if (count >= 1 && diffDay <= 0) {
        AdShow::AdAlert("今日已签到!", "Signed in!");
        return;
    }
    if (diffDay < 0 || diffDay >= Days) return;  // a new cycle starts before this can happen
    if (checkInRecords[diffDay] == 2) {
        engine::Log::Info("今日已签到");
    } else {
        checkInRecords[diffDay] = 2;
        const auto open = std::count(checkInRecords.begin(), checkInRecords.end(), 0);
        engine::Log::Info("今日签到成功，未签到天数为" + std::to_string(open));
        engine::PreferenceStore& store = engine::Prefs();
        store.SetInt(CountKey, store.GetInt(CountKey, 0) + 1);
        // Only the first day writes the date, since every later diffDay is measured from it.
        // Rewriting it on each sign would throw the cycle back to its first day.
        if (diffDay == 0) store.SetString(DayKey, FormatDay(Now()));
        GetReward(diffDay);
    }
    // Has to come before Refresh, which would otherwise reload the old mark over the new one. Its
    // Save also covers the count and date set above.
    StoreRecords();
    Refresh();
}

void SignPanel::BuSign(int id) {
    signId = id - 1;
    engine::Log::Info("补签" + std::to_string(signId));
    if (signId < 0 || signId >= Days) {
        engine::Log::Warning("sign-in: no day " + std::to_string(id) + " to make up");
        return;
    }
    // With diffDay 3, id 3 gives index 2 and goes on to the video, while id 4 gives index 3,
    // today, and is refused.
    if (signId >= diffDay) {
        // Only a day that has passed can be missed; today is signed, later days wait.
        engine::Log::Warning("sign-in: day " + std::to_string(id) + " has not passed, no make-up");
        return;
    }
    // Copied because signId may change through another click before the video's answer arrives.
    const int day = signId;
    engine::Handle<SignPanel> self(this);
    lottery::RequestVideo("sign", [self, day](bool watched) {
        if (!watched) {
            AdShow::AdAlert("观看完整视频才能补签成功!",
                            "Only by watching the complete video can the endorsement be successful!");
            return;
        }
        SignPanel* panel = self.Get();
        if (!panel) {
            // Closed while the video ran: the watched video still pays.
            lottery::StoreInt(RecordName(day), 2);
            GetRewardCoins(day);
            return;
        }
        panel->checkInRecords[day] = 2;
        panel->GetReward(day);
        panel->StoreRecords();
        panel->Refresh();
    });
}

void SignPanel::GetReward(int today) {
    GetRewardCoins(today);
}

// Static, so that a make-up whose panel is gone can still pay.
void SignPanel::GetRewardCoins(int today) {
    const int amount = RewardOf(today);
    BrawnManager::Instance().AddCoins(amount);
    RewardDisplays::HomeCoins();
    const std::string n = std::to_string(amount);
    AdShow::AdAlert("恭喜签到获得 " + n + " 金币奖励!",
                    "Congratulations on signing get " + n + " coin rewards!");
}

void SignPanel::ShowPanel() {
    BasePanel::ShowPanel();
    AdShow::AdCom();
}

void SignPanel::HidePanel(Callback cellBack) {
    BasePanel::HidePanel(std::move(cellBack));
    AdShow::AdHome();
}
