#pragma once
// The threads that run the jobs' prepare steps (decoding a picture and the
// like) beside the transfers, several at once: one large picture holds back
// neither the transfers nor the other pictures. Finished products go to
// `onFinished` on these threads. Destruction drops the steps not begun,
// waits for those running and joins; nothing is handed over after that.
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "engine/net/CurlJobs.h"

namespace engine::detail {

class PrepareWorkers {
public:
    PrepareWorkers(size_t threads, std::function<void(HttpDone)> onFinished);
    ~PrepareWorkers();
    PrepareWorkers(const PrepareWorkers&) = delete;
    PrepareWorkers& operator=(const PrepareWorkers&) = delete;

    // Any thread.
    void Submit(HttpJob job, HttpResult result);

private:
    void Run();

    std::function<void(HttpDone)> onFinished;
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::pair<HttpJob, HttpResult>> waiting;
    bool stopping = false;
    std::vector<std::thread> threads;
};

}  // namespace engine::detail
