/*
 * Turns moments of the game into commands for the native layer, sent through
 * ClientIdeSystem::Control. Most placements send "ADShowNative" with a number as text; the rest
 * use a command of their own. AdQuitFrom, AdIsOppo and AdDesktop pass a callback along and choose
 * what to run from the answer. AdDayDiff sends nothing and only compares local dates.
 */
#include "channel/AdShow.h"

#include <ctime>
#include <exception>

#include "channel/ChannelObj.h"
#include "channel/ClientIdeSystem.h"
#include "engine/core/Log.h"
#include "localization/LanguageManager.h"

namespace {

void Native(const char* placement) {
    ClientIdeSystem::Control("ADShowNative", std::string(placement));
}

// Days since 1970-01-01 of a proleptic Gregorian civil date.
long long DaysFromCivil(long long y, unsigned m, unsigned d) {
    // January and February count as the end of the previous year, which puts a leap day last in
    // its year.
    y -= m <= 2;
    // Groups years into blocks of 400. Subtracting 399 first makes the division round down for
    // negative years: -1 falls in era -1, not 0.
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Day of the year counted from 1 March: that date gives 0 and 1 January gives 306.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // An era has 146097 days, and the last term moves day zero to 1970-01-01. For that date the
    // era is 4 and doe is 135080, so 584388 + 135080 - 719468 = 0.
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

struct LocalDate {
    long long days = 0;
    std::string text;
};

// Drops the time of day: only the local calendar date is kept, as a day number for arithmetic and
// as text for the log.
LocalDate LocalDateOf(AdShow::LocalTime t) {
    std::time_t seconds = std::chrono::system_clock::to_time_t(t);
    std::tm tm{};
    localtime_r(&seconds, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%d", &tm);
    // The tm fields count years from 1900 and months from 0, so both are shifted before the
    // conversion.
    return {DaysFromCivil(tm.tm_year + 1900LL, static_cast<unsigned>(tm.tm_mon + 1),
                          static_cast<unsigned>(tm.tm_mday)),
            buf};
}

}  // namespace

void AdShow::AdCom() {
    Native("101");
}
// Sends two commands in order: the common placement 101, then the interstitial.
void AdShow::AdPause() {
    AdCom();
    ClientIdeSystem::Control("TestADInterstitial");
}
void AdShow::AdLoad() {
    Native("102");
}
void AdShow::AdLoadEnd() {
    Native("144");
}
// Bypasses Native, as AdLost does, because these two placements carry an additional true argument.
void AdShow::AdWin() {
    ClientIdeSystem::Control("ADShowNative", std::string("103"), true);
}
void AdShow::AdLost() {
    ClientIdeSystem::Control("ADShowNative", std::string("104"), true);
}
void AdShow::AdLevelChoose() {
    Native("105");
}
void AdShow::AdHome() {
    Native("106");
}
void AdShow::AdOther() {
    Native("107");
}
void AdShow::AdInGame() {
    Native("108");
}
void AdShow::AdInGamePause() {
    Native("109");
}
void AdShow::AdStartToGame() {
    Native("110");
}
void AdShow::AdQuit() {
    ClientIdeSystem::Control("ADShowQuit");
}
void AdShow::AdLogout() {
    ClientIdeSystem::Control("onLogout");
}
void AdShow::AdYscl() {
    ClientIdeSystem::Control("YinSiZhengCe");
}
void AdShow::AdMore() {
    ClientIdeSystem::Control("ADShowMoreExciting");
}
void AdShow::AdSideBar() {
    ClientIdeSystem::Control("onShowSideCardView");
}
void AdShow::AdVibLong() {
    ClientIdeSystem::Control("onVibrateLong");
}
void AdShow::AdVibShort() {
    ClientIdeSystem::Control("onVibrateShort");
}

void AdShow::AdAlert(const std::string& ch, const std::string& en) {
    ClientIdeSystem::Control("ADShowAlert", AdFanYi(ch, en));
}

// Every language other than Chinese gets the English text.
std::string AdShow::AdFanYi(const std::string& ch, const std::string& en) {
    return LanguageManager::mLanguage == Language::Chinese ? ch : en;
}

// Nothing runs until the channel record is delivered. Both actions are captured by value, so they
// outlive this call, and an empty one is skipped.
void AdShow::AdQuitFrom(Action action, Action exitAction) {
    ClientIdeSystem::Control("onChannelInfo", ChannelCallback([action, exitAction](const ChannelObj& info) {
                                 const Action& run = info.showExit ? action : exitAction;
                                 if (run) run();
                             }));
}

// Matches Channel::oppo alone; the rpk variants, which AdShowTurn also treats as oppo, do not run
// the action. The channel name is logged in either case.
void AdShow::AdIsOppo(Action action) {
    ClientIdeSystem::Control("onChannelInfo", ChannelCallback([action](const ChannelObj& info) {
                                 engine::Log::Info("channel: " + std::string(ChannelName(info.initChannel)));
                                 if (info.initChannel == Channel::oppo && action) action();
                             }));
}

// Runs one of the two actions according to the answer; either may be empty, and the outcome is
// logged regardless.
void AdShow::AdDesktop(Action istrue, Action isfalse) {
    ClientIdeSystem::Control("onInstallShortcut", BoolCallback([istrue, isfalse](bool created) {
                                 if (created) {
                                     if (istrue) istrue();
                                     engine::Log::Info("创建桌面图标成功!");
                                 } else {
                                     if (isfalse) isfalse();
                                     engine::Log::Info("创建桌面图标失败!");
                                 }
                             }));
}

// Counts dates crossed, not spans of 24 hours: 23:59 to 00:01 the next day gives 1, two times on
// one day give 0, and an end before the start is negative.
int AdShow::AdDayDiff(LocalTime dateStart, LocalTime dateEnd) {
    const LocalDate start = LocalDateOf(dateStart);
    const LocalDate end = LocalDateOf(dateEnd);
    const int days = static_cast<int>(end.days - start.days);
    engine::Log::Info(end.text + "-" + start.text + "=" + std::to_string(days));
    return days;
}

void AdShow::ReqOperate(int number) {
    try {
        ClientIdeSystem::Control("onReqOperate", static_cast<int32_t>(number));
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string("onReqOperate failed: ") + e.what());
    } catch (...) {
        // A host may throw anything; the placement after the report must still go out.
        engine::Log::Warning("onReqOperate failed");
    }
}
