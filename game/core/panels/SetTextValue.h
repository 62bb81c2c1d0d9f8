#pragma once
// SetTextValue: fills a screen's fixed labels and language-specific pictures once, when the
// screen is created. The screen's author binds text ids to labels and pairs of pictures to
// images; the interface toolkit's widgets are reached through the text they show (a label's
// text, an image's picture name), so this class works without any widget.

#include <optional>
#include <string>
#include <vector>

#include "game/core/data/STR.h"

class SetTextValue {
public:
    struct ID_Text {
        STR key{};
        std::string* text = nullptr;  // the label's text; may be missing
    };
    struct Image_Sprite {
        std::string* image = nullptr;  // the image's picture name; may be missing
        std::string CH;                // picture for Chinese
        std::string EN;                // picture for English
    };

    std::optional<std::vector<ID_Text>> TextK_V;  // missing: neither texts nor pictures are set
    std::vector<Image_Sprite> Iamge_Sprite;

    // Sets every bound label to its text with each "^" as a line break, then every image to the
    // picture of MyGame::Language (left alone for any other language). Missing widgets are
    // skipped.
    void Apply() const;

    // The text of `key` as a label shows it: MyGame::GetStrLanguage with "^" made a line break.
    static std::string LabelText(STR key);
    // Sets `target` to LabelText(key).
    static void SetText(STR key, std::string& target) { target = LabelText(key); }
};
