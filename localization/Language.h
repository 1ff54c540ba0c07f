#pragma once
#include <string>

enum class Language : int { English = 0, Chinese = 1 };

// True for Chinese in any script or region ("zh", "zh-CN", "zh_TW", "zh-Hant").
bool IsChineseLanguageCode(const std::string& code);
const char* LanguageName(Language language);
