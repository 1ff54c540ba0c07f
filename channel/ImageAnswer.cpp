/*
 * Decodes a picture in two stages, Base64 text to bytes and bytes to pixels, then wraps it as a
 * sprite. A failure at either stage logs a warning and gives nullptr.
 */
#include "channel/ImageAnswer.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/image/Base64.h"
#include "engine/image/ImageDecoder.h"
#include "engine/image/Sprite.h"

std::shared_ptr<const engine::Sprite> DecodeImageAnswer(const std::string& base64) {
    // Android's default encoder breaks lines; the alphabet itself has no blanks.
    std::string compact = base64;
    // remove_if moves the kept characters forward and erase trims the leftover tail: "QU", a line
    // break and "JD" become "QUJD".
    compact.erase(std::remove_if(compact.begin(), compact.end(),
                                 [](char c) { return c == '\n' || c == '\r' || c == ' ' || c == '\t'; }),
                  compact.end());
    auto bytes = engine::Base64Decode(compact);
    if (!bytes) {
        engine::Log::Warning("An image answer is not Base64");
        return nullptr;
    }
    engine::ImageResult decoded = engine::DecodeImage(*bytes);
    if (!decoded) {
        engine::Log::Warning("An image answer is not a PNG or JPEG image: " + decoded.error);
        return nullptr;
    }
    return engine::MakeSprite(decoded.image);
}
