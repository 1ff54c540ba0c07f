/*
 * Gathers the fixed texts and codes that go to the native layer. Text commands are sent by name
 * through ClientIdeSystem::Control, while audio commands start as integers and pass through
 * AudioCommandName first. Some names also decide where a callback waits, so changing one can
 * affect how its answer is matched.
 */
#pragma once
// Command names of the native channel layer, used exactly as written.
#include <cstdint>
#include <string>

struct ClientIde {
    static constexpr const char* Img = "CustomizeImg";
    static constexpr const char* Interstitial = "ADInterstitial";
    // WaitForBool recognises this name and TestVideo, and keeps their callback in the single
    // Action slot.
    static constexpr const char* Video = "ADShowVideo";
    static constexpr const char* NativeNt = "ADShowNativeNt";
    static constexpr const char* Native = "ADShowNative";
    static constexpr const char* iconNative = "showIconNavtive";
    static constexpr const char* HideNative = "ADHideNative";
    static constexpr const char* Quit = "ADShowQuit";
    static constexpr const char* MoreExciting = "ADShowMoreExciting";
    static constexpr const char* Yscl = "YinSiZhengCe";
    static constexpr const char* YsclVal = "YinSiZhengCeVal";
    static constexpr const char* Alert = "ADShowAlert";
    static constexpr const char* Toast = "ADShowTost";
    static constexpr const char* TestNative = "TestADShowNative";
    static constexpr const char* TestInterstitial = "TestADInterstitial";
    static constexpr const char* TestVideo = "TestADShowVideo";
    // Sent by ClientIdeMessage::OnCreate as its last step, once the receiver is installed.
    static constexpr const char* Ready = "onReady";
    // AdaptScreen sends this text as its own literal, so a change here must be made there too.
    static constexpr const char* ChannelInfo = "onChannelInfo";
    static constexpr const char* Logout = "onLogout";
    static constexpr const char* ABPath = "onAbPath";
    static constexpr const char* ReqOperate = "onReqOperate";
    static constexpr const char* onSideBar = "onShowSideCardView";
    static constexpr const char* onInit = "onInit";
    static constexpr const char* EnterGame = "onEnterGame";
    static constexpr const char* vibShort = "onVibrateShort";
    static constexpr const char* vibLong = "onVibrateLong";
    // This command and the next two share the ActionBool queue, which callBool answers in order.
    static constexpr const char* hasShortcut = "onHasShortcutInstalled";
    static constexpr const char* installShortcut = "onInstallShortcut";
    static constexpr const char* isShortcut = "isStartupByShortcut";

    // Audio commands travel as codes; the bridge turns them into names.
    static constexpr int32_t PlayMusic = 1;
    static constexpr int32_t PlaySound = 2;
    // The sent names differ from the constants here: 3 becomes "OpenMusic" and 4 becomes
    // "OpenSound".
    static constexpr int32_t SetMusic = 3;
    static constexpr int32_t SetSound = 4;
    static constexpr int32_t StopMusic = 5;
    static constexpr int32_t StopSound = 6;
    static constexpr int32_t PauseMusic = 7;
    // The highest code; a further one needs a new entry at the same position in the table of
    // AudioCommandName.
    static constexpr int32_t PauseSound = 8;

    // 0 gives ""; codes outside 0..8 are a caller's error (std::out_of_range).
    static std::string AudioCommandName(int32_t code);
};

// Operation names of timed promotions.
struct QOperate {
    static constexpr const char* LBR = "Lucky bag rain";
    static constexpr const char* RP = "Random props";
};
