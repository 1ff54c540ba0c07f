/*
 * Converts channel and platform names to enum values and back by linear search through two
 * constant tables. Both directions read the same table, so one entry serves both. The array sizes
 * are written out: an extra entry without a larger size does not compile, and a size too large
 * leaves slots with an empty name that a search can match.
 */
#include "channel/ChannelObj.h"

#include <array>
#include <utility>

namespace {

// clang-format off
constexpr std::array<std::pair<std::string_view, Channel>, 27> Channels = {{
    {"Null", Channel::Null},           {"vivo", Channel::vivo},
    {"huawei", Channel::huawei},       {"huawei_o", Channel::huawei_o},
    {"huawei_blank", Channel::huawei_blank}, {"test", Channel::test},
    {"xiaomi", Channel::xiaomi},       {"oppo", Channel::oppo},
    {"honor", Channel::honor},         {"honor_o", Channel::honor_o},
    {"douyin", Channel::douyin},       {"douyin_rpk", Channel::douyin_rpk},
    {"vivo_rpk", Channel::vivo_rpk},   {"vivo_o_rpk", Channel::vivo_o_rpk},
    {"oppo_rpk", Channel::oppo_rpk},   {"oppo_o_rpk", Channel::oppo_o_rpk},
    {"xiaomi_rpk", Channel::xiaomi_rpk}, {"xiaomi_o_rpk", Channel::xiaomi_o_rpk},
    {"huawei_rpk", Channel::huawei_rpk}, {"huawei_o_rpk", Channel::huawei_o_rpk},
    {"honor_rpk", Channel::honor_rpk}, {"honor_o_rpk", Channel::honor_o_rpk},
    {"google", Channel::google},       {"g233", Channel::g233},
    {"wx", Channel::wx},               {"ohmo", Channel::ohmo},
    {"other", Channel::other},
}};
// clang-format on

constexpr std::array<std::pair<std::string_view, Platform>, 8> Platforms = {{
    {"Android", Platform::Android},
    {"Ios", Platform::Ios},
    {"WebGL", Platform::WebGL},
    {"Ohmo", Platform::Ohmo},
    {"Rpk", Platform::Rpk},
    {"Ohter", Platform::Ohter},
    {"Pc", Platform::Pc},
    {"Null", Platform::Null},
}};

}  // namespace

// The comparison is exact, including case: "oppo" is found, "Oppo" gives nullopt. The name "Null"
// is a valid entry and gives Channel::Null, so callers can tell it from an unknown name.
std::optional<Channel> ChannelFromName(std::string_view name) {
    for (auto& [n, v] : Channels) {
        if (n == name) return v;
    }
    return std::nullopt;
}

std::optional<Platform> PlatformFromName(std::string_view name) {
    for (auto& [n, v] : Platforms) {
        if (n == name) return v;
    }
    return std::nullopt;
}

// A value without a table entry comes out as "Null", the same text as Channel::Null itself.
std::string_view ChannelName(Channel value) {
    for (auto& [n, v] : Channels) {
        if (v == value) return n;
    }
    return "Null";
}

std::string_view PlatformName(Platform value) {
    for (auto& [n, v] : Platforms) {
        if (v == value) return n;
    }
    return "Null";
}
