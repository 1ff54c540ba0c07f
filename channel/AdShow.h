#pragma once
// The ad placements of the game: each trigger tells the native layer which
// point of the game has been reached; the native layer decides what to show.
#include <chrono>
#include <functional>
#include <string>

class AdShow {
public:
    using Action = std::function<void()>;
    using LocalTime = std::chrono::system_clock::time_point;

    static void AdCom();
    static void AdPause();
    static void AdLoad();
    static void AdLoadEnd();
    static void AdWin();
    static void AdLost();
    static void AdLevelChoose();
    static void AdHome();
    static void AdOther();
    static void AdInGame();
    static void AdInGamePause();
    static void AdStartToGame();
    static void AdQuit();
    static void AdLogout();
    static void AdYscl();
    static void AdMore();
    static void AdSideBar();
    static void AdVibLong();
    static void AdVibShort();

    // A short native alert in the current language.
    static void AdAlert(const std::string& ch, const std::string& en);
    // The text of the current language.
    static std::string AdFanYi(const std::string& ch, const std::string& en);
    // Runs action when the channel shows its own exit dialog, else exitAction.
    static void AdQuitFrom(Action action, Action exitAction);
    static void AdIsOppo(Action action);
    static void AdDesktop(Action istrue, Action isfalse);
    // Whole calendar days from the local date of dateStart to that of dateEnd.
    static int AdDayDiff(LocalTime dateStart, LocalTime dateEnd);

    // "onReqOperate" with a screen number; a failure to send is swallowed.
    static void ReqOperate(int number);
};
