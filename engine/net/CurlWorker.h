#pragma once
// The thread that runs HTTP transfers with libcurl, all at once on one multi
// handle. Finished transfers are handed to `onFinished` on the worker thread.
// Destruction aborts every transfer at once (their connections close) and
// joins the thread; nothing is handed over after that.
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/net/HttpResult.h"

namespace engine::detail {

struct HttpJob {
    uint64_t id = 0;
    std::string url;
    HttpOptions options;
    // Runs on the worker thread with the finished transfer (decoding and the like).
    std::function<std::shared_ptr<void>(HttpResult)> prepare;
};

struct HttpDone {
    uint64_t id = 0;
    std::shared_ptr<void> value;  // what the job's prepare made
};

class CurlWorker {
public:
    explicit CurlWorker(std::function<void(HttpDone)> onFinished);
    ~CurlWorker();
    CurlWorker(const CurlWorker&) = delete;
    CurlWorker& operator=(const CurlWorker&) = delete;

    // Any thread.
    void Submit(HttpJob job);

private:
    struct Transfer;

    void Run();
    void Start(HttpJob job);
    void Finish(Transfer& transfer, int curlCode);
    void Complete(HttpJob& job, HttpResult result);

    std::function<void(HttpDone)> onFinished;
    void* multi = nullptr;  // CURLM*; libcurl stays out of this header
    std::mutex mutex;
    std::vector<HttpJob> incoming;
    bool stopping = false;
    std::vector<std::unique_ptr<Transfer>> active;  // worker thread only
    std::thread thread;
};

}  // namespace engine::detail
