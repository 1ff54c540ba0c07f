#pragma once
// Turns the Base64 data of an image answer into a picture (nullptr when it is
// not a PNG or JPEG image).
#include <memory>
#include <string>

namespace engine {
struct Sprite;
}

std::shared_ptr<const engine::Sprite> DecodeImageAnswer(const std::string& base64);
