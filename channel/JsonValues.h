#pragma once
// Single values of JSON from the native layer or a stand-in's file, read with their kind and range
// checked: a value of the wrong kind or out of range gives nothing, never a wrapped or truncated
// number. And short forms of outside values for log lines, which must stay short whatever came in.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

// An integer that fits 32 bits; nothing for floats (whole ones too), texts and wider integers.
std::optional<int32_t> JsonInt32(const nlohmann::json& value);

// A value for a log line: scalars as JSON (long texts cut), arrays and objects by their size.
std::string JsonBrief(const nlohmann::json& value);

// At most about `limit` bytes of `text`, cut at a character boundary and marked when cut; bytes
// that are not UTF-8 are shown as U+FFFD.
std::string BriefText(std::string_view text, size_t limit = 80);
