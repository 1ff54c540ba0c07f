#include "shell/BrawnManager.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <ctime>
#include <iomanip>
#include <sstream>
#include <type_traits>

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"

namespace {

// The write rule: field, key, save.
void WriteInt(const std::string& key, int value) {
    engine::PreferenceStore& store = engine::Prefs();
    store.SetInt(key, value);
    store.Save();
}

void WriteFloat(const std::string& key, float value) {
    engine::PreferenceStore& store = engine::Prefs();
    store.SetFloat(key, value);
    store.Save();
}

// Counts never wrap: sums are taken in 64 bits and stay at the end of the int range.
int ClampToInt(long long value) {
    // For example 2147483000 + 1000 = 2147484000 comes back as 2147483647.
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

// A stored value outside what the shell can play with (an outside tool's, or an old build's
// negative balance) is brought to the nearest good value once, in the store too, with a warning:
// otherwise a balance below zero would stay below zero after every reward.
template <class T>
T Mend(const std::string& key, T stored, T lo, T hi) {
    T mended = std::isnan(static_cast<double>(stored)) ? lo : std::clamp(stored, lo, hi);
    if (mended == stored) return stored;
    std::ostringstream text;
    text << "The stored \"" << key << "\" (" << stored << ") is outside its range; set to " << mended;
    engine::Log::Warning(text.str());
    engine::PreferenceStore& store = engine::Prefs();
    if constexpr (std::is_same_v<T, float>) {
        store.SetFloat(key, mended);
    } else {
        store.SetInt(key, mended);
    }
    store.Save();
    return mended;
}

// Reads of the store: an absent key gives `absent` as it is, a stored one is held to lo..hi.
int ReadInt(const std::string& key, int absent, int lo) {
    engine::PreferenceStore& store = engine::Prefs();
    if (!store.HasKey(key)) return absent;
    return Mend(key, store.GetInt(key, absent), lo, INT_MAX);
}

float ReadUnit(const std::string& key) {
    engine::PreferenceStore& store = engine::Prefs();
    if (!store.HasKey(key)) return 0.0f;
    return Mend(key, store.GetFloat(key, 0.0f), 0.0f, 1.0f);
}

// "+0200" or "-0530" as seconds east of UTC.
std::optional<long> OffsetSeconds(const std::string& text) {
    // The length is tested first, which keeps the fixed indexes below in bounds.
    if (text.size() != 5 || (text[0] != '+' && text[0] != '-')) return std::nullopt;
    for (size_t i = 1; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
    }
    int hours = (text[1] - '0') * 10 + (text[2] - '0');
    int minutes = (text[3] - '0') * 10 + (text[4] - '0');
    // Out-of-range parts are refused, not carried over: "+0160" is no offset, although it could be
    // read as two hours.
    if (hours > 23 || minutes > 59) return std::nullopt;
    // "+0530" gives 5 * 3600 + 30 * 60 = 19800, and "-0530" gives -19800.
    long seconds = hours * 3600L + minutes * 60L;
    return text[0] == '-' ? -seconds : seconds;
}

}  // namespace

BrawnManager& BrawnManager::Instance() {
    static BrawnManager instance;
    return instance;
}

// Puts the not-loaded values back without touching the store. The test clock is dropped too, so a
// test sets its clock after this call, not before.
void BrawnManager::Reset() {
    coins = 0;
    brawns = -1;
    getBrawnsTime.clear();
    levels = 1;
    musicValue = soundValue = 1.0f;
    tempLevelId = 1;
    tempModeId = 0;
    nextGetBrawnsTime = std::chrono::duration<double>(0.0);
    lastElapsed = 0.0;
    clock = nullptr;
}

void BrawnManager::SetClockForTests(std::function<Clock::time_point()> now) {
    clock = std::move(now);
}

BrawnManager::Clock::time_point BrawnManager::Now() const {
    return clock ? clock() : Clock::now();
}

// Load rule: the cache is read from the store while it holds its not-loaded
// value (which is also a legal value, read again at every access).
int BrawnManager::Coins() {
    if (coins == 0) coins = ReadInt(CoinsPPName, 0, 0);
    return coins;
}

void BrawnManager::SetCoins(int value) {
    coins = value;
    WriteInt(CoinsPPName, value);
}

void BrawnManager::AddCoins(int coinsNum) {
    SetCoins(ClampToInt(static_cast<long long>(Coins()) + coinsNum));
}

void BrawnManager::DelCoins(int coinsNum) {
    SetCoins(ClampToInt(static_cast<long long>(Coins()) - coinsNum));
}

int BrawnManager::Brawns() {
    if (brawns == -1) brawns = ReadInt(BrawnsPPName, 0, 0);
    return brawns;
}

void BrawnManager::SetBrawns(int value) {
    brawns = value;
    WriteInt(BrawnsPPName, value);
}

void BrawnManager::AddBrawns(int brawnNum) {
    SetBrawns(ClampToInt(static_cast<long long>(Brawns()) + brawnNum));
}

void BrawnManager::AddBrawnByTime(int brawnNum) {
    // With 8 held and BrawnsMax at 10, a grant of 2 is stored, while a grant of 3 leaves 8 and
    // does not fill up to 10.
    int total = ClampToInt(static_cast<long long>(Brawns()) + brawnNum);
    if (total <= BrawnsMax) {
        SetBrawns(total);
    } else {
        engine::Log::Info("体力已达上限!");
    }
}

std::string BrawnManager::GetBrawnsTime() {
    if (getBrawnsTime.empty()) getBrawnsTime = engine::Prefs().GetString(BrawnsTimePPName, "");
    return getBrawnsTime;
}

void BrawnManager::SetBrawnsTime(const std::string& value) {
    getBrawnsTime = value;
    engine::PreferenceStore& store = engine::Prefs();
    store.SetString(BrawnsTimePPName, value);
    store.Save();
}

float BrawnManager::MusicValue() {
    musicValue = ReadUnit(MusicPPName);
    return musicValue;
}

void BrawnManager::SetMusicValue(float value) {
    musicValue = value;
    WriteFloat(MusicPPName, value);
}

void BrawnManager::ChangeMusicValue(int value) {
    SetMusicValue(ReadUnit(MusicPPName) + value);
}

float BrawnManager::SoundValue() {
    soundValue = ReadUnit(SoundPPName);
    return soundValue;
}

void BrawnManager::SetSoundValue(float value) {
    soundValue = value;
    WriteFloat(SoundPPName, value);
}

void BrawnManager::ChangeSoundValue(int value) {
    SetSoundValue(ReadUnit(SoundPPName) + value);
}

int BrawnManager::Levels() {
    if (levels == 1) levels = ReadInt(levelSaveName, 0, 0);
    return levels;
}

void BrawnManager::SetLevels(int value) {
    levels = value;
    WriteInt(levelSaveName, value);
}

void BrawnManager::NextLevel() {
    SetLevels(ClampToInt(static_cast<long long>(Levels()) + 1));
}

std::string BrawnManager::FormatStamp(Clock::time_point t) {
    // The text holds whole seconds, so a stamp read back can differ from t by less than a second.
    std::time_t seconds = Clock::to_time_t(t);
    std::tm local{};
    localtime_r(&seconds, &local);
    std::ostringstream out;
    // With the offset, the hour repeated when daylight saving time ends reads back exactly.
    out << std::put_time(&local, "%Y-%m-%d %H:%M:%S %z");
    return out.str();
}

std::optional<BrawnManager::Clock::time_point> BrawnManager::ParseStamp(const std::string& text) {
    std::tm fields{};
    std::istringstream in(text);
    in >> std::get_time(&fields, "%Y-%m-%d %H:%M:%S");
    if (in.fail()) return std::nullopt;
    std::string rest;
    in >> std::ws;
    std::getline(in, rest);
    std::time_t seconds = 0;
    if (rest.empty()) {
        // Written without an offset (as earlier versions did): local time.
        fields.tm_isdst = -1;
        seconds = std::mktime(&fields);
        if (seconds == static_cast<std::time_t>(-1)) return std::nullopt;
    } else {
        std::optional<long> offset = OffsetSeconds(rest);
        if (!offset) return std::nullopt;
        seconds = timegm(&fields) - *offset;
    }
    // Far enough inside the clock's range that differences of stamps cannot overflow.
    constexpr auto Limit =
        std::chrono::duration_cast<std::chrono::seconds>(Clock::duration::max()).count() / 2;
    if (seconds > Limit || seconds < -Limit) return std::nullopt;
    return Clock::from_time_t(seconds);
}

std::string BrawnManager::ElapsedText(double elapsedSeconds) {
    // Components as a time span shows them: both toward zero, so a clock set
    // back shows negative minutes and seconds.
    long long whole = static_cast<long long>(std::trunc(elapsedSeconds));
    // Hours are dropped: 3907 seconds are 65 minutes and 7 seconds and show as "5:7". A value of
    // -75 shows as "-1:-15".
    long long minutes = (whole / 60) % 60;
    long long seconds = whole % 60;
    return std::to_string(minutes) + ":" + std::to_string(seconds);
}

bool BrawnManager::EnergyRefillStep() {
    // One clock reading serves both the comparison and the new stamp, so no time slips between
    // them.
    Clock::time_point now = Now();
    std::string stampText = GetBrawnsTime();
    auto stamp = ParseStamp(stampText);
    if (!stamp) {
        // An unreadable stamp (empty, or written elsewhere) counts as now.
        engine::Log::Warning("The brawn refill stamp \"" + stampText +
                             "\" cannot be read; counting from now");
        SetBrawnsTime(FormatStamp(now));
        // Read back from the text, so this step already counts from the whole-second stamp that
        // later steps will see.
        stamp = ParseStamp(GetBrawnsTime());
        if (!stamp) stamp = now;
    }
    double elapsed = std::chrono::duration<double>(now - *stamp).count();
    lastElapsed = elapsed;
    // Exactly 300 seconds is not yet due. A negative elapsed time, after the clock was set back,
    // is not due either and keeps the stamp.
    if (elapsed > BrawnsTime) {
        long long wholeSeconds = static_cast<long long>(std::trunc(elapsed));
        // 725 seconds at a BrawnsTime of 300 give n = 2; the other 125 are not carried over, as
        // the stamp moves to now. BrawnsTime must not be 0.
        int n = ClampToInt(wholeSeconds / BrawnsTime);
        AddBrawnByTime(n);
        SetBrawnsTime(FormatStamp(now));
        return true;
    }
    // Holds the time passed since the stamp, not the time left.
    nextGetBrawnsTime = std::chrono::duration<double>(elapsed);
    return false;
}
