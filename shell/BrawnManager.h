#pragma once
// The shell's wallet and progress: coins, brawns (energy) with their refill
// stamp, unlocked levels, music and sound values, and the level chosen for the
// next play. Every value is cached in a field and kept in the preference store
// under a fixed key; every change is written and saved at once.
#include <chrono>
#include <functional>
#include <optional>
#include <string>

class BrawnManager {
public:
    using Clock = std::chrono::system_clock;

    static BrawnManager& Instance();

    int Coins();
    void SetCoins(int value);
    void AddCoins(int coinsNum);
    void DelCoins(int coinsNum);

    int Brawns();
    void SetBrawns(int value);
    void AddBrawns(int brawnNum);
    // Adds only when the total stays within BrawnsMax; otherwise nothing
    // changes and "体力已达上限!" goes to the log.
    void AddBrawnByTime(int brawnNum);

    std::string GetBrawnsTime();
    void SetBrawnsTime(const std::string& value);

    float MusicValue();
    void SetMusicValue(float value);
    void ChangeMusicValue(int value);
    float SoundValue();
    void SetSoundValue(float value);
    void ChangeSoundValue(int value);

    int Levels();
    void SetLevels(int value);
    void NextLevel();

    // The energy refill step, run each frame by the home panel. Returns
    // whether brawns were due (the stamp is reset then, granted or not).
    bool EnergyRefillStep();
    // Elapsed time since the stamp as the home panel shows it: minutes and
    // seconds components, e.g. 4 minutes 7 seconds -> "4:7".
    static std::string ElapsedText(double elapsedSeconds);
    double LastElapsedSeconds() const { return lastElapsed; }

    // The stamp's text form: local date and time with its offset from UTC
    // ("2026-10-25 02:30:00 +0100"); a stamp without the offset reads as local time.
    static std::string FormatStamp(Clock::time_point t);
    static std::optional<Clock::time_point> ParseStamp(const std::string& text);

    // Forget the caches (a fresh preference store) and use a clock (tests).
    void Reset();
    void SetClockForTests(std::function<Clock::time_point()> now);
    // The local date and time the store counts with (the test clock when set).
    Clock::time_point Now() const;

    // Fields in declared order.
    int coins = 0;
    const std::string CoinsPPName = "TestCoins";
    int brawns = -1;
    const std::string BrawnsPPName = "TestBrawns";
    int BrawnsMax = 10;
    int BrawnsTime = 300;
    std::chrono::duration<double> nextGetBrawnsTime{0.0};
    std::string getBrawnsTime;
    const std::string BrawnsTimePPName = "TestBrawnsTime";
    float musicValue = 1.0f;
    const std::string MusicPPName = "GameMusicValue";
    float soundValue = 1.0f;
    const std::string SoundPPName = "GameSoundValue";
    int tempLevelId = 1;
    int tempModeId = 0;
    const std::string levelSaveName = "TestLevels";
    int levels = 1;

private:
    BrawnManager() = default;
    std::function<Clock::time_point()> clock;
    double lastElapsed = 0.0;
};
