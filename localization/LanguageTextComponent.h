#pragma once
// A text of a template in two languages; it shows the current one each time
// its node is enabled. "\n" (backslash, n) and "*" in a variant break the line.
#include <array>
#include <string>

#include "engine/core/Component.h"
#include "localization/Language.h"

namespace engine::ui {
class Text;
}

class LanguageTextComponent : public engine::Component {
public:
    engine::ui::Text* mText = nullptr;
    std::string ChineseText;
    std::string EnglishText;
    // Old Chinese labels of the templates and what they should read.
    std::array<std::string, 6> TextArr{"对", "不", "加载", "戏", "附件", "范围"};
    std::array<std::string, 6> TextArr2{"确定", "取消", "加载中", "开始", "配件", "开始射击"};

    void ChangLanguage(Language language);
    void OnEnable() override;

    // The variant as shown: line breaks for "\n" and "*".
    static std::string WithLineBreaks(std::string text);
};
