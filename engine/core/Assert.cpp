#include "engine/core/Assert.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/Log.h"

namespace engine {

void AssertFailed(const char* condition, const char* what, const char* file, int line) noexcept {
    const std::string text = std::string("Assertion failed: ") + what + " (" + condition + ") at " + file +
                             ":" + std::to_string(line);
    // Straight to stderr first: the log's own state may be what broke.
    std::fprintf(stderr, "%s\n", text.c_str());
    std::fflush(stderr);
    try {
        Log::Error(text);
    } catch (...) {
    }
    std::abort();
}

}  // namespace engine
