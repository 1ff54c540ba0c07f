/*
 * Shows one of two stored variants in the text component of the same node. OnEnable first replaces
 * old Chinese labels, then applies the manager's static language; ChangLanguage alone skips that
 * replacement.
 */
#include "localization/LanguageTextComponent.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/NodeAccess.h"
#include "engine/ui/Text.h"
#include "localization/LanguageManager.h"

SW_REGISTER_COMPONENT(LanguageTextComponent,
                      engine::Field("ChineseText", &LanguageTextComponent::ChineseText),
                      engine::Field("EnglishText", &LanguageTextComponent::EnglishText));

std::string LanguageTextComponent::WithLineBreaks(std::string text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // The bounds check lets a lone backslash at the end through unchanged.
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else {
            out += text[i] == '*' ? '\n' : text[i];
        }
    }
    return out;
}

void LanguageTextComponent::ChangLanguage(Language language) {
    if (!mText) mText = GetComponent<engine::ui::Text>();
    const std::string& variant = language == Language::Chinese ? ChineseText : EnglishText;
    // Only a warning: the empty variant is still passed on to the text below.
    if (variant.empty())
        engine::Log::Warning("LanguageTextComponent on " + engine::NodeName(GetNode()) + ": the " +
                             LanguageName(language) + " text is not set");
    if (mText) mText->SetText(WithLineBreaks(variant));
}

void LanguageTextComponent::OnEnable() {
    // Entries pair by index, so both arrays need the same order. No replacement is itself an old
    // label, so enabling again changes nothing.
    for (size_t i = 0; i < TextArr.size(); ++i)
        if (ChineseText == TextArr[i]) ChineseText = TextArr2[i];
    ChangLanguage(LanguageManager::mLanguage);
}
