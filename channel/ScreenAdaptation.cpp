#include <cstdio>
#include <string>

#include "channel/ClientIdeMessage.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/CanvasScaler.h"

float CurrentOrthographicSize(float fallback) {
    engine::Camera* camera = engine::Camera::Main();
    return camera && camera->orthographic ? camera->orthographicSize : fallback;
}

namespace {

std::string Number(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

}  // namespace

void ClientIdeMessage::AdjustCanvasScalers(const std::string& info) {
    glm::vec2 screen = engine::Screen::Size();
    if (!info.empty()) {
        // "width_height" overrides the measured screen.
        size_t split = info.find('_');
        try {
            if (split == std::string::npos) throw std::invalid_argument(info);
            float w = std::stof(info.substr(0, split));
            float h = std::stof(info.substr(split + 1));
            if (w <= 0 || h <= 0) throw std::invalid_argument(info);
            screen = {w, h};
        } catch (const std::exception&) {
            engine::Log::Warning("AdjustCanvasScalers: \"" + info +
                                 "\" is not width_height; using the screen");
        }
    }
    if (screen.x <= 0 || screen.y <= 0 || width <= 0 || height <= 0) return;
    const float screenAspect = screen.x / screen.y;
    const float designAspect = width / height;
    // Narrower than the design: fit the width; otherwise fit the height.
    const float match = screenAspect < designAspect ? 0.0f : 1.0f;
    if (engine::Camera* camera = engine::Camera::Main(); camera && camera->orthographic) {
        float size = designAspect * OldorthographicSize / screenAspect;
        camera->orthographicSize = size > OldorthographicSize ? size : OldorthographicSize;
    }
    for (auto* scaler : engine::Engine::Current().world.FindComponents<engine::ui::CanvasScaler>(true)) {
        scaler->matchWidthOrHeight = match;
        engine::Log::Info("Canvas ReferenceResolution: (" + Number(scaler->referenceResolution.x) + ", " +
                          Number(scaler->referenceResolution.y) + ")");
    }
}
