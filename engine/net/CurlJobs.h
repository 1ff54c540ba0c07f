#pragma once
// What the HTTP worker threads pass along: a request with its prepare step,
// and the product of that step for the main thread.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/net/HttpResult.h"

namespace engine::detail {

struct HttpJob {
    uint64_t id = 0;
    std::string url;
    HttpOptions options;
    // Runs on a worker thread with the finished transfer (decoding and the like).
    std::function<std::shared_ptr<void>(HttpResult)> prepare;
};

struct HttpDone {
    uint64_t id = 0;
    std::shared_ptr<void> value;  // what the job's prepare made
};

}  // namespace engine::detail
