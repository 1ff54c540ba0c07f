/*
 * Holds answers until the engine's frame count reaches their due frame; those due together are
 * posted in the order they were added.
 */
#include "channel/PendingAnswers.h"

#include <algorithm>

#include "channel/NativeBridge.h"
#include "engine/core/Engine.h"

namespace {
int64_t CurrentFrame() {
    engine::Engine* e = engine::Engine::CurrentOrNull();
    return e ? e->time.FrameCount() : 0;
}
}  // namespace

void PendingAnswers::Add(std::string operation, std::string text, int delayFrames) {
    // An answer added in frame 10 with delay 0 or 1 is due in frame 11.
    pending.push_back({std::move(operation), std::move(text), CurrentFrame() + std::max(delayFrames, 1)});
}

void PendingAnswers::PostDue() {
    const int64_t frame = CurrentFrame();
    std::vector<Answer> due;
    for (auto it = pending.begin(); it != pending.end();) {
        if (it->dueFrame <= frame) {
            due.push_back(std::move(*it));
            it = pending.erase(it);
        } else {
            ++it;
        }
    }
    // Posting waits until pending is settled, so an Add made during a Post cannot upset the loop
    // above.
    for (auto& a : due)
        NativeBridge::Instance().Post(a.operation, a.text);
}
