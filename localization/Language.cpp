/*
 * Recognises Chinese language codes and names the two languages.
 */
#include "localization/Language.h"

bool IsChineseLanguageCode(const std::string& code) {
    if (code.size() < 2) return false;
    // Setting bit 0x20 lower-cases ASCII letters, so "ZH" matches too.
    const char a = static_cast<char>(code[0] | 0x20), b = static_cast<char>(code[1] | 0x20);
    return a == 'z' && b == 'h' && (code.size() == 2 || code[2] == '-' || code[2] == '_');
}

const char* LanguageName(Language language) {
    return language == Language::Chinese ? "Chinese" : "English";
}
