#pragma once
// An image of a template in two languages, applied after each scene load.
#include <memory>

#include "engine/core/Component.h"
#include "engine/image/Sprite.h"
#include "localization/Language.h"

namespace engine::ui {
class Image;
}

class LanguageImageComponent : public engine::Component {
public:
    engine::ui::Image* mImage = nullptr;
    std::shared_ptr<const engine::Sprite> ChineseSprite;
    std::shared_ptr<const engine::Sprite> EnglishSprite;

    void ChangLanguage(Language language);
};
