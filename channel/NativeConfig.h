#pragma once
// The file of --native-config: the answers of the script stand-in, {"channel": {...} or null,
// "video": "success" | "fail" | "never", "videoDelayFrames": n, "privacyText": "...",
// "shortcutInstalled": bool}, or a bare channel record (the keys of a channel answer), taken as
// its "channel". Checked whole when it is loaded, so that a stand-in never meets a bad value
// halfway through a run.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

struct NativeConfig {
    // The channel record to answer with, as the native layer would send it (its values are the
    // receiver's to check); null: none.
    nlohmann::json channel;
    std::string video = "never";
    int videoDelayFrames = 1;
    std::optional<std::string> privacyText;
    std::optional<bool> shortcutInstalled;
};

// nullopt with one line saying what is wrong: not JSON or too deep, not an object, a key that is
// neither a configuration key nor (for a bare record) a channel key, or a value of the wrong type.
std::optional<NativeConfig> ReadNativeConfig(std::string_view text, std::string& error);
// The same for a file; an unreadable file (or a folder) is an error too.
std::optional<NativeConfig> LoadNativeConfig(const std::filesystem::path& path, std::string& error);
