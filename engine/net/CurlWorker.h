#pragma once
// The thread that runs HTTP transfers with libcurl on one multi handle, side
// by side up to a bound; later jobs wait their turn in submission order.
// Finished transfers go to the prepare threads, never held up here by a
// decode. Destruction aborts every transfer at once (their connections
// close) and joins the threads; nothing is handed over after that.
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/net/CurlJobs.h"
#include "engine/net/PrepareWorkers.h"

namespace engine::detail {

class CurlWorker {
public:
    // At most `maxTransfers` (at least 1) run at once, and as many prepare steps. Every
    // request names itself `userAgent`.
    CurlWorker(size_t maxTransfers, std::string userAgent, std::function<void(HttpDone)> onFinished);
    ~CurlWorker();
    CurlWorker(const CurlWorker&) = delete;
    CurlWorker& operator=(const CurlWorker&) = delete;

    // Any thread.
    void Submit(HttpJob job);

    // Jobs this thread has taken in: running on the multi handle, and waiting for a free slot.
    struct Load {
        size_t running = 0;
        size_t queued = 0;
    };
    Load CurrentLoad();

private:
    struct Transfer;

    void Run();
    void StartQueued();
    void Start(HttpJob job);
    void Finish(Transfer& transfer, int curlCode);
    void Complete(HttpJob& job, HttpResult result);

    const size_t maxTransfers;
    const std::string userAgent;
    PrepareWorkers preparing;
    void* multi = nullptr;  // CURLM*; libcurl stays out of this header
    std::mutex mutex;
    std::vector<HttpJob> incoming;
    bool stopping = false;
    Load load;                                      // under mutex
    std::deque<HttpJob> queued;                     // worker thread only
    std::vector<std::unique_ptr<Transfer>> active;  // worker thread only
    std::thread thread;
};

}  // namespace engine::detail
