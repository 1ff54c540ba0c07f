#pragma once
// HTTP GET for the game (ad pictures and the like). Transfers run side by
// side on a worker thread, a few at once (later ones wait their turn), and
// their prepare steps on threads of their own; the results come back to the
// main thread and each callback runs in BeginFrame of a later frame, never
// inside Get().
//
// - Only http and https URLs, also on redirects (a few at most).
// - A non-2xx status is an error result that carries the status.
// - A request made for a requester (the component that asked) is dropped
//   without its callback when the requester is gone by delivery time.
// - Destroying the client aborts every transfer and joins the worker; no
//   callback runs after that. Do not destroy it from inside a callback.
//
// Main thread only, except that `prepare` functions run on the worker.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/FrameSystem.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/net/CurlWorker.h"
#include "engine/net/HttpResult.h"

namespace engine {

struct HttpClientConfig {
    // Enough to fill a screen of ad cards without flooding a slow connection.
    static constexpr size_t DefaultMaxTransfers = 4;
    // The engine names no game: the game passes its own name in (LaunchOptions::userAgent).
    static constexpr const char* DefaultUserAgent = "engine-http/1.0";

    size_t maxTransfers = DefaultMaxTransfers;
    std::string userAgent = DefaultUserAgent;  // sent with every request
};

class HttpClient : public FrameSystem {
public:
    using RequestId = uint64_t;

    static constexpr size_t DefaultMaxTransfers = HttpClientConfig::DefaultMaxTransfers;

    explicit HttpClient(size_t maxTransfers = DefaultMaxTransfers);
    explicit HttpClient(HttpClientConfig config);
    ~HttpClient() override;
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // `requester` may be null: the callback then always runs.
    RequestId Get(std::string url, const HttpOptions& options, const Object* requester,
                  std::function<void(HttpResult)> callback);

    // Get with a step that runs on the worker thread once the transfer is done
    // (decoding, parsing), so the main thread only receives its product.
    // `prepare` must not touch the scene or anything else of the main thread.
    template <class T>
    RequestId Fetch(std::string url, const HttpOptions& options, const Object* requester,
                    std::function<T(HttpResult)> prepare, std::function<void(T)> callback) {
        return Submit(
            std::move(url), options, requester,
            [prepare = std::move(prepare)](HttpResult result) -> std::shared_ptr<void> {
                return std::make_shared<T>(prepare(std::move(result)));
            },
            [callback = std::move(callback)](std::shared_ptr<void> value) {
                callback(std::move(*std::static_pointer_cast<T>(value)));
            });
    }

    void BeginFrame() override { DeliverFinished(); }
    // Runs the callbacks of everything finished so far, in the order their
    // prepare steps finished; results that finish meanwhile wait for the next call.
    // Returns how many callbacks ran.
    size_t DeliverFinished();
    // Requests neither delivered nor dropped yet.
    size_t PendingCount() const { return waiting.size(); }
    // Transfers running now, and those the worker holds back for a free slot.
    size_t RunningTransfers() const { return worker->CurrentLoad().running; }
    size_t QueuedTransfers() const { return worker->CurrentLoad().queued; }

private:
    struct Waiting {
        Handle<const Object> requester;
        bool hasRequester = false;
        std::function<void(std::shared_ptr<void>)> deliver;
    };

    RequestId Submit(std::string url, const HttpOptions& options, const Object* requester,
                     std::function<std::shared_ptr<void>(HttpResult)> prepare,
                     std::function<void(std::shared_ptr<void>)> deliver);

    RequestId nextId = 1;
    std::map<RequestId, Waiting> waiting;
    std::mutex finishedMutex;
    std::vector<detail::HttpDone> finished;
    // Last, so it stops before the queues it feeds are destroyed.
    std::unique_ptr<detail::CurlWorker> worker;
};

}  // namespace engine
