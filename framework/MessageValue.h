#pragma once
// The body of a message: nothing, a text, a flag, a float, an integer, or an
// array of these.
#include <string>
#include <variant>
#include <vector>

namespace Framework {

struct MessageValue;
using MessageArray = std::vector<MessageValue>;

struct MessageValue {
    std::variant<std::monostate, std::string, bool, float, int, MessageArray> value;

    MessageValue() = default;
    MessageValue(std::string text) : value(std::move(text)) {}     // NOLINT(google-explicit-constructor)
    MessageValue(const char* text) : value(std::string(text)) {}   // NOLINT(google-explicit-constructor)
    MessageValue(bool flag) : value(flag) {}                       // NOLINT(google-explicit-constructor)
    MessageValue(float number) : value(number) {}                  // NOLINT(google-explicit-constructor)
    MessageValue(int number) : value(number) {}                    // NOLINT(google-explicit-constructor)
    MessageValue(MessageArray items) : value(std::move(items)) {}  // NOLINT(google-explicit-constructor)

    bool IsNone() const { return std::holds_alternative<std::monostate>(value); }
    const std::string* AsText() const { return std::get_if<std::string>(&value); }
    const bool* AsFlag() const { return std::get_if<bool>(&value); }
    const float* AsFloat() const { return std::get_if<float>(&value); }
    const int* AsInt() const { return std::get_if<int>(&value); }
    const MessageArray* AsArray() const { return std::get_if<MessageArray>(&value); }

    // The value's own text form: texts as they are, "True"/"False", numbers in
    // shortest decimal form, arrays as "[a, b]"; "null" for nothing.
    std::string ToString() const;
};

}  // namespace Framework
