#pragma once
#include <chrono>
#include <functional>
#include <thread>

#include "engine/net/HttpClient.h"

namespace nettest {

inline constexpr std::chrono::seconds SafetyLimit{300};

// Delivers results until `done` holds. The limit only keeps a broken build
// from hanging the run, so it is far beyond any loaded machine; no test relies
// on how fast anything is.
inline bool DeliverUntil(engine::HttpClient& client, const std::function<bool()>& done) {
    const auto limit = std::chrono::steady_clock::now() + SafetyLimit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > limit) return false;
        client.DeliverFinished();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

inline bool WaitUntil(const std::function<bool()>& done) {
    const auto limit = std::chrono::steady_clock::now() + SafetyLimit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > limit) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

}  // namespace nettest
