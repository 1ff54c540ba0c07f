#pragma once
// A picture from Base64 PNG or JPEG data.
#include <memory>
#include <string>

namespace engine {
struct Sprite;
}

class Base64Tool {
public:
    // The picture at the image's own size (width and height are only the
    // first guess), pivot at the centre; nullptr and "转换失败!" in the log when
    // the data is not a Base64 PNG or JPEG image.
    static std::shared_ptr<const engine::Sprite> Base64ToSprite(const std::string& base64Str, int width,
                                                                int height);
};
