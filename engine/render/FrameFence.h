#pragma once
// Bounds how many frames the GL driver may hold queued. Nothing else in a frame waits for the GPU,
// so on a busy machine the driver keeps accepting frames it has not drawn yet, each with its
// command buffers and copies of the streamed vertex data: memory then grows with how far behind the
// GPU falls. A fence after each frame, and a wait on the one framesInFlight frames back before the
// next frame starts, caps that at framesInFlight frames.
#include <array>
#include <cstddef>

#include "engine/render/GlHeaders.h"

namespace engine::gl {

class FrameFence {
public:
    static constexpr int MaxFramesInFlight = 4;

    // Clamped to 1..MaxFramesInFlight.
    explicit FrameFence(int framesInFlight = 2);
    ~FrameFence();
    FrameFence(const FrameFence&) = delete;
    FrameFence& operator=(const FrameFence&) = delete;

    // Before a frame's first command: blocks until fewer than framesInFlight earlier frames are
    // still queued.
    void WaitForSlot();
    // After a frame's last command.
    void MarkFrameEnd();
    // Frames marked whose commands the GPU has not finished yet (asks the driver, does not wait).
    int FramesQueued() const;
    int FramesInFlight() const { return limit; }

private:
    std::array<GLsync, MaxFramesInFlight> fences{};
    size_t next = 0;  // the slot the next mark fills; it holds the oldest fence
    int limit;
};

}  // namespace engine::gl
