// The shared read of outside JSON: any text gives a value or one error line,
// and a value it gives can be written out and read back the same, since
// callers dump values into their log lines.
#include <string>

#include "engine/core/JsonRead.h"
#include "tests/fuzz/FuzzSupport.h"
#include "tests/fuzz/Harnesses.h"

int FuzzJsonRead(const uint8_t* data, size_t size) {
    const std::string text = fuzz::Text(data, size);
    std::string error;
    auto value = engine::ReadJson(text, error);
    if (!value) {
        if (error.empty()) fuzz::Fail("a refused text without a reason");
        return 0;
    }
    const std::string written = value->dump();
    auto again = engine::ReadJson(written, error);
    if (!again || *again != *value) fuzz::Fail("a value that does not read back: " + written.substr(0, 200));
    return 0;
}
