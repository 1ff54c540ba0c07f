#pragma once
// What an HTTP request asks for and what it gives back.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct HttpOptions {
    // The whole transfer, connecting included; 0 or less: no time limit.
    double timeoutSeconds = 30.0;
    // Larger bodies abort the transfer with an error.
    size_t maxBodyBytes = 16u * 1024 * 1024;
};

struct HttpResult {
    std::string url;            // as asked for
    int status = 0;             // the last HTTP status received; 0 when no answer came
    std::vector<uint8_t> body;  // the body of a 2xx answer, or of an error status
    std::string error;          // empty on success; a non-2xx status is an error
    bool Ok() const { return error.empty(); }
};

}  // namespace engine
