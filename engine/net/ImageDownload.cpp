/*
 * Caps the transfer at the stricter body limit, then has HttpClient decode on the worker, so only
 * the finished ImageResult reaches the callback.
 */
#include "engine/net/ImageDownload.h"

#include <algorithm>

namespace engine {

HttpClient::RequestId DownloadImage(HttpClient& client, std::string url, const Object* requester,
                                    std::function<void(ImageResult)> callback, HttpOptions options,
                                    ImageLimits limits) {
    options.maxBodyBytes = std::min(options.maxBodyBytes, limits.maxBytes);
    // Holds `limits` by value because it runs on the worker, possibly after DownloadImage has
    // returned.
    auto decode = [limits](HttpResult http) {
        ImageResult image = http.Ok() ? DecodeImage(http.body, limits) : ImageResult{nullptr, http.error};
        if (!image) image.error += " (" + http.url + ")";
        return image;
    };
    return client.Fetch<ImageResult>(std::move(url), options, requester, decode, std::move(callback));
}

}  // namespace engine
