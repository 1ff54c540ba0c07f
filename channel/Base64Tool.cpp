/*
 * Hands Base64 picture data to DecodeImageAnswer and logs a failed decode; the two size arguments
 * have no effect.
 */
#include "channel/Base64Tool.h"

#include "channel/ImageAnswer.h"
#include "engine/core/Log.h"
#include "engine/image/Sprite.h"

std::shared_ptr<const engine::Sprite> Base64Tool::Base64ToSprite(const std::string& base64Str, int, int) {
    auto sprite = DecodeImageAnswer(base64Str);
    if (!sprite) engine::Log::Info("转换失败!");
    return sprite;
}
