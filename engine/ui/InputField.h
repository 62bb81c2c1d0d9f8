#pragma once
// InputField: a line of text the player types (a name). A press on it gives it the keyboard focus
// (through the EventSystem's selection); while focused it takes the typed text, Backspace deletes
// the last character, and Return, Enter or Escape end the edit, as does a press elsewhere. Ending
// an edit reports the text through onEndEdit once. characterLimit (0: none) counts characters,
// not bytes, and applies to typing and to setText alike; onValueChanged reports every change.
// The text component shows the text; the placeholder shows while it is empty.

#include <string>

#include "engine/core/Handle.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace engine {

class InputField final : public Selectable, public SelectHandler {
    ENGINE_COMPONENT(InputField)
public:
    template <class F>
    static void describe(F& f) {
        describeSelectable(f);
        f.field("text", &InputField::text_);
        f.field("characterLimit", &InputField::characterLimit_);
        f.field("textComponent", &InputField::textComponent_);
        f.field("placeholder", &InputField::placeholder_);
    }

    const std::string& text() const { return text_; }
    void setText(std::string text);
    void setTextWithoutNotify(std::string text);
    int characterLimit() const { return characterLimit_; }
    void setCharacterLimit(int limit);
    Text* textComponent() const { return textComponent_.get(); }
    void setTextComponent(Text* t);
    Graphic* placeholder() const { return placeholder_.get(); }
    void setPlaceholder(Graphic* g);
    bool isFocused() const { return focused_; }
    // Ends the edit from code (reports onEndEdit when it was focused).
    void deactivate();

    UiEvent<const std::string&>& onValueChanged() { return onValueChanged_; }
    UiEvent<const std::string&>& onEndEdit() { return onEndEdit_; }

    void onSelect() override;
    void onDeselect() override;

protected:
    void onCreated() override;
    void onUpdate() override;
    void onDisabled() override;

private:
    std::string limited(std::string text) const;
    void assign(std::string text, bool notify);
    void show();

    std::string text_;
    int characterLimit_ = 0;
    Handle<Text> textComponent_;
    Handle<Graphic> placeholder_;
    bool focused_ = false;
    UiEvent<const std::string&> onValueChanged_;
    UiEvent<const std::string&> onEndEdit_;
};

}  // namespace engine
