#pragma once
// The sample native ads the desktop host delivers on its developer keys, with
// pictures at the given base URL ("http://127.0.0.1:PORT/"). Each call of a
// kind gives the next variant, so repeated presses walk through every layout.
#include <string>

#include <nlohmann/json.hpp>

// Big picture, small picture, three pictures, video, text only.
nlohmann::json SampleNativeAd(int variant, const std::string& baseUrl);
// A mini icon at the top right, then an icon card at the bottom left.
nlohmann::json SampleIconAd(int variant, const std::string& baseUrl);

inline constexpr int SampleNativeAdVariants = 5;
inline constexpr int SampleIconAdVariants = 2;
