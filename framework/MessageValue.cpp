#include "framework/MessageValue.h"

#include <charconv>

namespace Framework {

namespace {

std::string ShortestFloat(float f) {
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, f);
    return ec == std::errc() ? std::string(buf, end) : std::to_string(f);
}

}  // namespace

std::string MessageValue::ToString() const {
    struct Visitor {
        std::string operator()(std::monostate) const { return "null"; }
        std::string operator()(const std::string& s) const { return s; }
        std::string operator()(bool b) const { return b ? "True" : "False"; }
        std::string operator()(float f) const { return ShortestFloat(f); }
        std::string operator()(int i) const { return std::to_string(i); }
        std::string operator()(const MessageArray& items) const {
            std::string out = "[";
            for (size_t i = 0; i < items.size(); ++i) {
                if (i) out += ", ";
                out += items[i].ToString();
            }
            return out + "]";
        }
    };
    return std::visit(Visitor{}, value);
}

}  // namespace Framework
