/*
 * A pool of threads sharing one queue under a mutex: Submit adds a job with its result, and a free
 * thread takes the oldest, runs its prepare step and passes the product on.
 */
#include "engine/net/PrepareWorkers.h"

#include <algorithm>

namespace engine::detail {

PrepareWorkers::PrepareWorkers(size_t count, std::function<void(HttpDone)> finished)
    : onFinished(std::move(finished)) {
    count = std::max<size_t>(count, 1);
    threads.reserve(count);
    for (size_t i = 0; i < count; ++i)
        threads.emplace_back([this] { Run(); });
}

PrepareWorkers::~PrepareWorkers() {
    {
        std::lock_guard lock(mutex);
        stopping = true;
        waiting.clear();
    }
    wake.notify_all();
    for (auto& t : threads)
        t.join();
}

void PrepareWorkers::Submit(HttpJob job, HttpResult result) {
    {
        std::lock_guard lock(mutex);
        if (stopping) return;
        waiting.emplace_back(std::move(job), std::move(result));
    }
    wake.notify_one();
}

void PrepareWorkers::Run() {
    while (true) {
        std::pair<HttpJob, HttpResult> next;
        {
            std::unique_lock lock(mutex);
            wake.wait(lock, [this] { return stopping || !waiting.empty(); });
            // Checked before the queue, so a stop wins over waiting work.
            if (stopping) return;
            next = std::move(waiting.front());
            waiting.pop_front();
        }
        HttpJob& job = next.first;
        // Runs without the lock, so other threads can take work meanwhile; products may therefore
        // come out in another order than submitted.
        onFinished(HttpDone{job.id, job.prepare(std::move(next.second))});
    }
}

}  // namespace engine::detail
