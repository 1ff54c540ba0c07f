#pragma once
// Downloads a PNG or JPEG picture: GET, then decoding on the worker thread.
// The callback gets the image, or an error text naming the URL (network,
// HTTP status, size limits, not an image). Requester rules as for HttpClient.
#include <functional>
#include <string>

#include "engine/image/ImageDecoder.h"
#include "engine/net/HttpClient.h"

namespace engine {

// The body limit is the smaller of options.maxBodyBytes and limits.maxBytes.
HttpClient::RequestId DownloadImage(HttpClient& client, std::string url, const Object* requester,
                                    std::function<void(ImageResult)> callback, HttpOptions options = {},
                                    ImageLimits limits = {});

}  // namespace engine
