/*
 * Turns a message body into text by visiting its variant, with one overload for each alternative
 * it can hold.
 */
#include "framework/MessageValue.h"

#include "engine/core/NumberText.h"

namespace Framework {

std::string MessageValue::ToString() const {
    struct Visitor {
        std::string operator()(std::monostate) const { return "null"; }
        std::string operator()(const std::string& s) const { return s; }
        std::string operator()(bool b) const { return b ? "True" : "False"; }
        std::string operator()(float f) const { return engine::ShortestText(f); }
        std::string operator()(int i) const { return std::to_string(i); }
        // Recurses through ToString, so nested arrays print nested brackets. Texts are not quoted:
        // 1, "a" and true give "[1, a, True]", and an empty array gives "[]".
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
