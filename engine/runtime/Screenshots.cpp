/*
 * Reads the rendered frame back from the renderer and writes it as PNG. AfterLateTick compares the
 * frame counter with the requested frames, the end of the run and the F12 key, and hands each
 * match to Save, which logs the outcome.
 */
#include "engine/runtime/Screenshots.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/image/PngWriter.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Renderer.h"

namespace engine {

Screenshots::Screenshots(Engine& owner, Renderer& r, InputSystem* in, const LaunchOptions& options)
    : engine(owner),
      renderer(r),
      input(in),
      last(options.screenshot),
      lastFrame(options.frames),
      at(options.screenshotsAt) {}

bool Screenshots::Save(const std::filesystem::path& path) {
    Image frame = renderer.ReadPixels();
    if (frame.Empty()) {
        Log::Error("No frame to save as " + path.string());
        return false;
    }
    if (!SavePng(frame, path)) {
        Log::Error("Cannot write the screenshot " + path.string());
        return false;
    }
    Log::Info("Screenshot saved: " + path.string());
    return true;
}

void Screenshots::AfterLateTick() {
    const int64_t frame = engine.time.FrameCount();
    // The whole list is checked, so several paths may name the same frame.
    for (const auto& [n, path] : at) {
        if (n == frame) Save(path);
    }
    // With the default frame limit of -1 the quit request is what triggers this one.
    if (!last.empty() && (frame == lastFrame || engine.QuitRequested())) Save(last);
    // The relative name puts the file in the working directory.
    if (input && input->GetKeyDown("F12")) Save("screenshot-" + std::to_string(frame) + ".png");
}

}  // namespace engine
