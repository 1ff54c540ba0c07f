#pragma once
// Saving frames as PNG: frame N (--screenshot-at), the last frame of the run
// (--screenshot), and F12 in a window. Runs after the renderer has drawn the
// frame and before it is presented.
#include <filesystem>
#include <utility>
#include <vector>

#include "engine/core/FrameSystem.h"
#include "engine/runtime/LaunchOptions.h"

namespace engine {

class Engine;
class Renderer;
class InputSystem;

class Screenshots : public FrameSystem {
public:
    Screenshots(Engine& engine, Renderer& renderer, InputSystem* input, const LaunchOptions& options);

    void AfterLateTick() override;
    bool Save(const std::filesystem::path& path);

private:
    Engine& engine;
    Renderer& renderer;
    InputSystem* input;
    std::filesystem::path last;
    int64_t lastFrame;
    std::vector<std::pair<int64_t, std::filesystem::path>> at;
};

}  // namespace engine
