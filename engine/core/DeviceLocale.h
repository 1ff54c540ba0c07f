#pragma once
// The device's preferred language as the platform reports it ("zh-CN", "ja"),
// or the launch override; an engine service the application adds.
#include <string>

namespace engine {

struct DeviceLocale {
    std::string language;
};

}  // namespace engine
