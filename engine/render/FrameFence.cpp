#include "engine/render/FrameFence.h"

#include <algorithm>
#include <cstdint>

namespace engine::gl {
namespace {

// Long enough for any frame a driver finishes at all; a lost context must not hang the game.
constexpr uint64_t WaitLimitNs = 1'000'000'000;

}  // namespace

FrameFence::FrameFence(int framesInFlight) : limit(std::clamp(framesInFlight, 1, MaxFramesInFlight)) {}

FrameFence::~FrameFence() {
    for (GLsync& f : fences) {
        if (f) glDeleteSync(f);
    }
}

void FrameFence::WaitForSlot() {
    // The slot to be filled holds the fence of the frame limit frames back.
    GLsync& oldest = fences[next];
    if (!oldest) return;
    glClientWaitSync(oldest, GL_SYNC_FLUSH_COMMANDS_BIT, WaitLimitNs);
    glDeleteSync(oldest);
    oldest = nullptr;
}

void FrameFence::MarkFrameEnd() {
    GLsync& slot = fences[next];
    if (slot) glDeleteSync(slot);  // a frame that skipped its wait
    slot = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    next = (next + 1) % static_cast<size_t>(limit);
}

int FrameFence::FramesQueued() const {
    int queued = 0;
    for (int i = 0; i < limit; ++i) {
        GLsync f = fences[static_cast<size_t>(i)];
        if (!f) continue;
        GLint status = GL_SIGNALED;
        glGetSynciv(f, GL_SYNC_STATUS, 1, nullptr, &status);
        if (status != GL_SIGNALED) ++queued;
    }
    return queued;
}

}  // namespace engine::gl
