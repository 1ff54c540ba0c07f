#include "channel/ImageAnswer.h"

#include "engine/core/Log.h"

// Replaced by the image module's decoder once it lands.
std::shared_ptr<const engine::Sprite> DecodeImageAnswer(const std::string&) {
    engine::Log::Warning("Image answers cannot be decoded yet");
    return nullptr;
}
