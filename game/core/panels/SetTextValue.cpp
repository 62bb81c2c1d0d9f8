/*
 * Writes a screen's localized texts and pictures through the bound string pointers, in one pass
 * per Apply call.
 */
#include "game/core/panels/SetTextValue.h"

#include <algorithm>

#include "game/core/MyGame.h"

std::string SetTextValue::LabelText(STR key) {
    std::string text = MyGame::GetStrLanguage(key);
    std::replace(text.begin(), text.end(), '^', '\n');
    return text;
}

void SetTextValue::Apply() const {
    if (!TextK_V) return;
    for (const ID_Text& binding : *TextK_V)
        if (binding.text) SetText(binding.key, *binding.text);
    const bool chinese = MyGame::Language == "CH";
    // The labels are already filled here; only the pictures need the language to be exactly CH or
    // EN.
    if (!chinese && MyGame::Language != "EN") return;
    for (const Image_Sprite& binding : Iamge_Sprite)
        if (binding.image) *binding.image = chinese ? binding.CH : binding.EN;
}
