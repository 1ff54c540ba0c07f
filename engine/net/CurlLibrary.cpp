/*
 * Runs curl_global_init through std::call_once: concurrent callers wait until that run ends, and a
 * failure is logged but not retried.
 */
#include "engine/net/CurlLibrary.h"

#include <curl/curl.h>

#include <mutex>
#include <string>

#include "engine/core/Log.h"

namespace engine::detail {

void EnsureCurlReady() {
    static std::once_flag once;
    std::call_once(once, [] {
        if (CURLcode rc = curl_global_init(CURL_GLOBAL_DEFAULT); rc != CURLE_OK) {
            Log::Error(std::string("HTTP set-up failed: ") + curl_easy_strerror(rc));
        }
    });
}

}  // namespace engine::detail
