/*
 * Defines an immutable snapshot of the channel settings, with the two enums it uses and their name
 * lookups. ClientIdeMessage parses an answer into its own fields, builds a ChannelObj from them
 * and passes it to the waiting callback.
 */
#pragma once
// The channel record the native layer reports: which store the app was
// published in and which buttons and margins it wants.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Null is 0, so a zero-initialised Channel means no channel.
enum class Channel : int32_t {
    Null = 0,
    vivo = 1,
    huawei = 2,
    huawei_o = 3,
    huawei_blank = 4,
    test = 5,
    xiaomi = 6,
    oppo = 7,
    honor = 8,
    honor_o = 9,
    douyin = 10,
    douyin_rpk = 11,
    vivo_rpk = 12,
    vivo_o_rpk = 13,
    oppo_rpk = 14,
    oppo_o_rpk = 15,
    xiaomi_rpk = 16,
    xiaomi_o_rpk = 17,
    huawei_rpk = 18,
    huawei_o_rpk = 19,
    honor_rpk = 20,
    honor_o_rpk = 21,
    google = 22,
    g233 = 23,
    wx = 24,
    ohmo = 25,
    other = 26
};

// Unlike Channel, Null is not 0 here: a zero-initialised Platform would mean Android, so start
// from Platform::Null explicitly.
enum class Platform : int32_t {
    Android = 0,
    Ios = 1,
    WebGL = 2,
    Ohmo = 3,
    Rpk = 4,
    Ohter = 5,
    Pc = 6,
    Null = 7
};

// Exact, case-sensitive names of the values.
std::optional<Channel> ChannelFromName(std::string_view name);
std::optional<Platform> PlatformFromName(std::string_view name);
// These two cannot fail: a value without a table entry gives "Null".
std::string_view ChannelName(Channel value);
std::string_view PlatformName(Platform value);

class ChannelObj {
public:
    // Seven booleans stand side by side, so two swapped arguments still compile; keep the order in
    // step with ClientIdeMessage::CurrentChannel.
    ChannelObj(Channel initChannel, Platform platform, std::string mail, bool moreGames, bool ysclBtn,
               bool showMail, bool showAdIcon, bool showLogout, bool showExit, bool showSideCard,
               int32_t safeSize, std::vector<bool> entranceArr, std::string SCIauthor, std::string SCInumber,
               int32_t AGE)
        : initChannel(initChannel),
          platform(platform),
          mail(std::move(mail)),
          moreGames(moreGames),
          ysclBtn(ysclBtn),
          showMail(showMail),
          showAdIcon(showAdIcon),
          showLogout(showLogout),
          showExit(showExit),
          showSideCard(showSideCard),
          safeSize(safeSize),
          entranceArr(std::move(entranceArr)),
          SCIauthor(std::move(SCIauthor)),
          SCInumber(std::move(SCInumber)),
          AGE(AGE) {}

    // The const members allow a record to be copied but not assigned, so a holder that needs newer
    // values must construct a new one.
    const Channel initChannel;
    const Platform platform;
    const std::string mail;
    const bool moreGames, ysclBtn, showMail, showAdIcon, showLogout, showExit, showSideCard;
    const int32_t safeSize;
    const std::vector<bool> entranceArr;
    const std::string SCIauthor, SCInumber;
    const int32_t AGE;
};
