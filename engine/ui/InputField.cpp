/*
 * Edits one line of UTF-8 text while it holds the focus. New text goes through assign(), which
 * limits it, stores it, refreshes the shown components and then reports a real change. Being
 * selected gives the focus; being deselected or disabled, or an end key, leads to deactivate(),
 * which reports the end of the edit.
 */
#include "engine/ui/InputField.h"

#include "engine/input/Input.h"
#include "engine/scene/World.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

bool isContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// The byte length of the first `count` characters of a UTF-8 string.
std::size_t prefixBytes(const std::string& s, int count) {
    // Stops at the lead byte of the first character not kept: in "aéb" (4 bytes) a count of 2
    // gives 3.
    int seen = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (!isContinuation(static_cast<unsigned char>(s[i]))) {
            if (seen == count) return i;
            ++seen;
        }
    }
    return s.size();
}

// Pops continuation bytes up to and including the lead byte, so a two-byte "é" goes whole.
void dropLastCharacter(std::string& s) {
    while (!s.empty()) {
        const auto c = static_cast<unsigned char>(s.back());
        s.pop_back();
        if (!isContinuation(c)) break;
    }
}

}  // namespace

std::string InputField::limited(std::string text) const {
    std::erase_if(text, [](char c) { return c == '\n' || c == '\r'; });  // one line
    if (characterLimit_ > 0) text.resize(prefixBytes(text, characterLimit_));
    return text;
}

void InputField::assign(std::string text, bool notify) {
    text = limited(std::move(text));
    const bool changed = text != text_;
    text_ = std::move(text);
    show();
    if (changed && notify) onValueChanged_.invoke(text_);
}

void InputField::setText(std::string text) { assign(std::move(text), true); }
void InputField::setTextWithoutNotify(std::string text) { assign(std::move(text), false); }

void InputField::setCharacterLimit(int limit) {
    characterLimit_ = limit < 0 ? 0 : limit;
    assign(text_, true);
}

void InputField::setTextComponent(Text* t) {
    textComponent_ = t;
    show();
}

void InputField::setPlaceholder(Graphic* g) {
    placeholder_ = g;
    show();
}

void InputField::show() {
    if (Text* t = textComponent_.get()) t->setText(text_);
    if (Graphic* p = placeholder_.get()) p->setEnabled(text_.empty());
}

// Brings loaded text under the limit without telling listeners.
void InputField::onCreated() { assign(text_, false); }

void InputField::onSelect() {
    if (isInteractable()) focused_ = true;
}

void InputField::onDeselect() { deactivate(); }

void InputField::deactivate() {
    if (!focused_) return;
    // Cleared before the call, so a handler that ends the edit again causes no second report.
    focused_ = false;
    onEndEdit_.invoke(text_);
}

void InputField::onDisabled() {
    Selectable::onDisabled();
    deactivate();
}

void InputField::onUpdate() {
    if (!focused_) return;
    const Input* input = world().findService<Input>();
    if (!input) return;
    std::string next = text_;
    // Bytes from 0x80 up pass, which keeps multi-byte characters whole; control characters are
    // dropped.
    for (char c : input->typedText())
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) next += c;
    if (input->keyWentDown("Backspace")) dropLastCharacter(next);
    if (next != text_) setText(std::move(next));
    // Checked after the typing, so characters from the same frame are in the reported text.
    if (input->keyWentDown("Return") || input->keyWentDown("Enter") || input->keyWentDown("Escape")) {
        EventSystem* events = world().findService<EventSystem>();
        if (events && events->selected() == &object()) events->setSelected(nullptr);
        else deactivate();
    }
}

}  // namespace engine
