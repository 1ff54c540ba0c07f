// Base64 of image answers: any text decodes or is refused whole, and what
// decodes encodes back to the very same text (the decoding is strict).
#include <string>

#include "engine/image/Base64.h"
#include "tests/fuzz/FuzzSupport.h"
#include "tests/fuzz/Harnesses.h"

int FuzzBase64(const uint8_t* data, size_t size) {
    const std::string text = fuzz::Text(data, size);
    auto bytes = engine::Base64Decode(text);
    if (bytes && engine::Base64Encode(*bytes) != text) fuzz::Fail("a decoded text that encodes differently");
    return 0;
}
