/*
 * Moves each job from incoming, filled by Submit on the caller's thread, to queued and then, once
 * a slot is free, to active as a running Transfer. Finish turns an ended transfer into an
 * HttpResult, and Complete hands it with its job to the prepare threads; a job that cannot start
 * leaves the same way, with an error. Queued and active belong to the worker thread and need no
 * lock, while incoming, stopping and load are shared under the mutex.
 */
#include "engine/net/CurlWorker.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <sstream>

#include "engine/net/CurlLibrary.h"

namespace engine::detail {
namespace {
constexpr long MaxRedirects = 5;
// Upper bound on one wait; wake-ups (new jobs, stop) end it at once.
constexpr int PollMilliseconds = 1000;
constexpr const char* AllowedProtocols = "http,https";

CURLM* Multi(void* handle) {
    return static_cast<CURLM*>(handle);
}

bool IsHttpUrl(const std::string& url) {
    std::string head = url.substr(0, 8);
    std::transform(head.begin(), head.end(), head.begin(), [](unsigned char c) { return std::tolower(c); });
    return head.starts_with("http://") || head.starts_with("https://");
}

// A stream drops trailing zeros: 30.0 becomes "30 s", where std::to_string would give "30.000000".
std::string SecondsText(double seconds) {
    std::ostringstream text;
    text << seconds << " s";
    return text.str();
}
}  // namespace

// One running download. libcurl keeps raw pointers to this object and to errorText, so it lives on
// the heap and must not move or go away before its easy handle is cleaned up.
struct CurlWorker::Transfer {
    HttpJob job;
    CURL* easy = nullptr;
    std::vector<uint8_t> body;
    bool tooLarge = false;
    char errorText[CURL_ERROR_SIZE] = {};

    static size_t Write(char* data, size_t size, size_t count, void* self) {
        auto& t = *static_cast<Transfer*>(self);
        const size_t n = size * count;
        // The body never grows past the limit, so the subtraction cannot wrap. With a limit of 10
        // and 8 bytes held, a chunk of 3 exceeds the remaining 2 and is refused whole.
        if (n > t.job.options.maxBodyBytes - t.body.size()) {
            t.tooLarge = true;
            return 0;  // aborts the transfer
        }
        t.body.insert(t.body.end(), data, data + n);
        return n;
    }
};

CurlWorker::CurlWorker(size_t limit, std::string agent, std::function<void(HttpDone)> finished)
    : maxTransfers(std::max<size_t>(limit, 1)),
      userAgent(std::move(agent)),
      preparing(maxTransfers, std::move(finished)) {
    EnsureCurlReady();
    multi = curl_multi_init();
    // Started last, because Run uses the multi handle and the other members at once.
    thread = std::thread([this] { Run(); });
}

CurlWorker::~CurlWorker() {
    {
        std::lock_guard lock(mutex);
        stopping = true;
    }
    // Ends a wait in curl_multi_poll, so the join need not sit out the poll interval. The multi
    // handle is cleaned up after the join, when Run has released its transfers; the prepare
    // threads stop later still, as a member, when nothing feeds them any more.
    curl_multi_wakeup(Multi(multi));
    thread.join();
    curl_multi_cleanup(Multi(multi));
}

void CurlWorker::Submit(HttpJob job) {
    {
        std::lock_guard lock(mutex);
        incoming.push_back(std::move(job));
    }
    // A wake-up sent while the worker is not waiting is remembered and ends its next poll at once,
    // so a job added just after the swap in Run is not left lying.
    curl_multi_wakeup(Multi(multi));
}

// A snapshot from the worker's last round: jobs still in incoming are not counted.
CurlWorker::Load CurlWorker::CurrentLoad() {
    std::lock_guard lock(mutex);
    return load;
}

void CurlWorker::StartQueued() {
    // A job that fails in Start does not enter active, so the loop goes straight on to the next
    // one and the slot is not lost.
    while (active.size() < maxTransfers && !queued.empty()) {
        HttpJob job = std::move(queued.front());
        queued.pop_front();
        Start(std::move(job));
    }
}

void CurlWorker::Run() {
    std::vector<HttpJob> taken;
    while (true) {
        {
            std::lock_guard lock(mutex);
            if (stopping) break;
            // Swapping keeps the lock short; callers of Submit do not wait while transfers are
            // started.
            taken.swap(incoming);
        }
        for (auto& job : taken)
            queued.push_back(std::move(job));
        taken.clear();
        StartQueued();

        int running = 0;
        curl_multi_perform(Multi(multi), &running);
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(Multi(multi), &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            Transfer* transfer = nullptr;
            // The pointer stored as CURLOPT_PRIVATE in Start leads from the curl handle back to
            // its Transfer.
            curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &transfer);
            Finish(*transfer, msg->data.result);
        }
        // Freed slots go to the next in line before the wait; new handles end the wait at once.
        StartQueued();
        {
            std::lock_guard lock(mutex);
            load = {active.size(), queued.size()};
        }
        curl_multi_poll(Multi(multi), nullptr, 0, PollMilliseconds, nullptr);
    }
    // Abort what is still running: removing and cleaning up closes the connections.
    for (auto& t : active) {
        curl_multi_remove_handle(Multi(multi), t->easy);
        curl_easy_cleanup(t->easy);
    }
    active.clear();
    queued.clear();
}

void CurlWorker::Start(HttpJob job) {
    if (!IsHttpUrl(job.url)) {
        HttpResult result;
        result.url = job.url;
        result.error = "only http and https URLs can be requested";
        Complete(job, std::move(result));
        return;
    }
    // The job moves in before the options are set, so the pointers given to curl below refer to
    // its final place.
    auto t = std::make_unique<Transfer>();
    t->job = std::move(job);
    t->easy = curl_easy_init();
    if (!t->easy) {
        HttpResult result;
        result.url = t->job.url;
        result.error = "could not start the transfer";
        Complete(t->job, std::move(result));
        return;
    }
    CURL* e = t->easy;
    const HttpOptions& o = t->job.options;
    curl_easy_setopt(e, CURLOPT_URL, t->job.url.c_str());
    // Redirects must not lead to file:, ftp: or any other scheme either.
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, AllowedProtocols);
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, AllowedProtocols);
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, MaxRedirects);
    // Signals cannot interrupt a worker thread safely.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    if (o.timeoutSeconds > 0) {
        // At least 1 ms, because curl reads 0 as no limit: 0.0004 s would round to 0.
        curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, std::max(1L, std::lround(o.timeoutSeconds * 1000.0)));
    }
    // Refuses an announced oversized body before it arrives; Write catches the rest.
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(o.maxBodyBytes));
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Transfer::Write);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorText);
    curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
    curl_easy_setopt(e, CURLOPT_USERAGENT, userAgent.c_str());
#if LIBCURL_VERSION_NUM >= 0x075700
    // Aborting must not wait for a name lookup that may take many seconds
    // (a quit while offline); the lookup thread is left to finish by itself.
    curl_easy_setopt(e, CURLOPT_QUICK_EXIT, 1L);
#endif
    // Until the handle is added, this function owns it and must clean it up itself; afterwards
    // Finish or the end of Run does.
    if (CURLMcode rc = curl_multi_add_handle(Multi(multi), e); rc != CURLM_OK) {
        HttpResult result;
        result.url = t->job.url;
        result.error = std::string("could not start the transfer: ") + curl_multi_strerror(rc);
        curl_easy_cleanup(e);
        Complete(t->job, std::move(result));
        return;
    }
    active.push_back(std::move(t));
}

void CurlWorker::Finish(Transfer& t, int curlCode) {
    HttpResult result;
    result.url = t.job.url;
    long status = 0;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
    result.status = static_cast<int>(status);
    const auto code = static_cast<CURLcode>(curlCode);
    // Tested first, since an abort by Write reaches curl as a plain write error and would
    // otherwise be reported as such.
    if (t.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        result.error = "response body larger than " + std::to_string(t.job.options.maxBodyBytes) + " bytes";
    } else if (code == CURLE_OPERATION_TIMEDOUT) {
        result.error = "timed out after " + SecondsText(t.job.options.timeoutSeconds);
    } else if (code != CURLE_OK) {
        result.error = t.errorText[0] ? std::string(t.errorText) : std::string(curl_easy_strerror(code));
    } else if (status < 200 || status >= 300) {
        result.error = "HTTP status " + std::to_string(status);
        // The body of an error status is kept, so a 404 carries both its error text and the page
        // sent with it. The failures above leave the body empty.
        result.body = std::move(t.body);
    } else {
        result.body = std::move(t.body);
    }
    curl_multi_remove_handle(Multi(multi), t.easy);
    curl_easy_cleanup(t.easy);
    t.easy = nullptr;
    // Erasing from active destroys t, so the job is moved out first and t must not be touched
    // afterwards.
    HttpJob job = std::move(t.job);
    std::erase_if(active, [&t](const auto& p) { return p.get() == &t; });
    Complete(job, std::move(result));
}

void CurlWorker::Complete(HttpJob& job, HttpResult result) {
    preparing.Submit(std::move(job), std::move(result));
}

}  // namespace engine::detail
