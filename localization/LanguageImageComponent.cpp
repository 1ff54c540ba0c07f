/*
 * Swaps the sprite of the image on the same node to match a language, Chinese or otherwise
 * English.
 */
#include "localization/LanguageImageComponent.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/NodeAccess.h"
#include "engine/ui/Image.h"

SW_REGISTER_COMPONENT(LanguageImageComponent,
                      engine::Field("ChineseSprite", &LanguageImageComponent::ChineseSprite),
                      engine::Field("EnglishSprite", &LanguageImageComponent::EnglishSprite));

void LanguageImageComponent::ChangLanguage(Language language) {
    // Looked up on first use and kept; without an image the call changes nothing.
    if (!mImage) mImage = GetComponent<engine::ui::Image>();
    if (mImage) mImage->sprite = language == Language::Chinese ? ChineseSprite : EnglishSprite;
}
