#include <charconv>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>

#include "channel/ClientIdeMessage.h"
#include "channel/JsonValues.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/NodeAccess.h"
#include "engine/core/NumberText.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/CanvasScaler.h"

float CurrentOrthographicSize(float fallback) {
    engine::Camera* camera = engine::Camera::Main();
    return camera && camera->orthographic ? camera->orthographicSize : fallback;
}

namespace {

// A finite positive number that is the whole text.
std::optional<float> ScreenLength(std::string_view text) {
    float value = 0;
    const char* end = text.data() + text.size();
    auto [stop, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || stop != end || !std::isfinite(value) || value <= 0) return std::nullopt;
    return value;
}

}  // namespace

void ClientIdeMessage::AdjustCanvasScalers(const std::string& info) {
    glm::vec2 screen = engine::Screen::Size();
    if (!info.empty()) {
        // "width_height" overrides the measured screen.
        // Finite lengths with an aspect that neither overflows nor vanishes: the camera's view size
        // is divided by it.
        const size_t split = info.find('_');
        const std::string_view text(info);
        std::optional<float> w =
            split == std::string::npos ? std::nullopt : ScreenLength(text.substr(0, split));
        std::optional<float> h =
            split == std::string::npos ? std::nullopt : ScreenLength(text.substr(split + 1));
        if (w && h && std::isnormal(*w / *h)) {
            screen = {*w, *h};
        } else {
            engine::Log::Warning("AdjustCanvasScalers: \"" + BriefText(info) +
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
        // A very narrow screen may still overflow the size; never give the camera an infinite view.
        camera->orthographicSize =
            std::isfinite(size) && size > OldorthographicSize ? size : OldorthographicSize;
    }
    for (auto* scaler : engine::Engine::Current().world.FindComponents<engine::ui::CanvasScaler>(true)) {
        scaler->matchWidthOrHeight = match;
        engine::Log::Info("Canvas ReferenceResolution: (" +
                          engine::DecimalText(scaler->referenceResolution.x) + ", " +
                          engine::DecimalText(scaler->referenceResolution.y) + ")");
    }
}
