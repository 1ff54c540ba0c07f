/*
 * Keeps the callbacks on the main thread while requests travel through the worker. Submit files
 * the callback in waiting under a new id and sends the rest off; the finished product comes back
 * from a prepare thread into finished, under its mutex, and DeliverFinished matches it to its
 * callback by that id.
 */
#include "engine/net/HttpClient.h"

namespace engine {

HttpClient::HttpClient(size_t maxTransfers) : HttpClient(HttpClientConfig{maxTransfers}) {}

HttpClient::HttpClient(HttpClientConfig config)
    : worker(std::make_unique<detail::CurlWorker>(config.maxTransfers, std::move(config.userAgent),
                                                  [this](detail::HttpDone done) {
                                                      std::lock_guard lock(finishedMutex);
                                                      finished.push_back(std::move(done));
                                                  })) {}

HttpClient::~HttpClient() {
    // Stop the worker first: afterwards nothing can hand results over.
    worker.reset();
}

HttpClient::RequestId HttpClient::Get(std::string url, const HttpOptions& options, const Object* requester,
                                      std::function<void(HttpResult)> callback) {
    // The prepare step passes the result through unchanged.
    return Fetch<HttpResult>(
        std::move(url), options, requester, [](HttpResult result) { return result; }, std::move(callback));
}

HttpClient::RequestId HttpClient::Submit(std::string url, const HttpOptions& options, const Object* requester,
                                         std::function<std::shared_ptr<void>(HttpResult)> prepare,
                                         std::function<void(std::shared_ptr<void>)> deliver) {
    const RequestId id = nextId++;
    // The callback stays on the main thread; only the request goes to the worker.
    waiting.emplace(id, Waiting{Handle<const Object>(requester), requester != nullptr, std::move(deliver)});
    worker->Submit(detail::HttpJob{id, std::move(url), options, std::move(prepare)});
    return id;
}

size_t HttpClient::DeliverFinished() {
    std::vector<detail::HttpDone> done;
    {
        std::lock_guard lock(finishedMutex);
        // Taken in one swap, so the callbacks run without the lock and prepare threads can go on
        // adding results.
        done.swap(finished);
    }
    size_t ran = 0;
    for (size_t i = 0; i < done.size(); ++i) {
        auto it = waiting.find(done[i].id);
        if (it == waiting.end()) continue;
        // Taken out of the map before the callback runs, so the callback may start new requests,
        // and one that throws is not run again.
        Waiting entry = std::move(it->second);
        waiting.erase(it);
        // hasRequester tells a request made without a requester, which is delivered, from one
        // whose requester has gone.
        if (entry.hasRequester && !entry.requester.Alive()) continue;
        try {
            entry.deliver(std::move(done[i].value));
        } catch (...) {
            // Keep the rest for the next call rather than losing them.
            std::lock_guard lock(finishedMutex);
            // If the third of five throws, the fourth and fifth go back ahead of anything finished
            // meanwhile, which keeps the order.
            finished.insert(finished.begin(),
                            std::make_move_iterator(done.begin() + static_cast<long>(i) + 1),
                            std::make_move_iterator(done.end()));
            throw;
        }
        ++ran;
    }
    return ran;
}

}  // namespace engine
