#pragma once
// Text: a block of text drawn in its RectTransform. The renderer reads runs() (the text split by
// style and hard line, see RichText), lays each line out in fontSize units with lineSpacing,
// wraps at the rect's width when horizontalOverflow is Wrap, aligns by alignment, and cuts lines
// that do not fit the height when verticalOverflow is Truncate.

#include <string>

#include "engine/scene/Reflection.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

class Text final : public Graphic {
    ENGINE_COMPONENT(Text)
public:
    enum class HorizontalOverflow { Wrap = 0, Overflow = 1 };
    enum class VerticalOverflow { Truncate = 0, Overflow = 1 };

    template <class F>
    static void describe(F& f) {
        describeGraphic(f);
        f.field("text", &Text::text_);
        f.field("font", &Text::font_);
        f.field("fontSize", &Text::fontSize_);
        f.field("alignment", &Text::alignment_);
        f.field("lineSpacing", &Text::lineSpacing_);
        f.field("richText", &Text::richText_);
        f.field("horizontalOverflow", &Text::horizontalOverflow_);
        f.field("verticalOverflow", &Text::verticalOverflow_);
    }

    const std::string& text() const { return text_; }
    void setText(std::string text);
    const std::string& font() const { return font_; }  // font asset name; empty: the default font
    void setFont(std::string name);
    int fontSize() const { return fontSize_; }
    void setFontSize(int size);  // at least 1
    TextAnchor alignment() const { return alignment_; }
    void setAlignment(TextAnchor a);
    float lineSpacing() const { return lineSpacing_; }
    void setLineSpacing(float s);
    bool richText() const { return richText_; }
    void setRichText(bool v);
    HorizontalOverflow horizontalOverflow() const { return horizontalOverflow_; }
    void setHorizontalOverflow(HorizontalOverflow o);
    VerticalOverflow verticalOverflow() const { return verticalOverflow_; }
    void setVerticalOverflow(VerticalOverflow o);

    // Parsed lazily and kept until the text or its style changes.
    const RichText& parsed() const;
    const std::vector<TextRun>& runs() const { return parsed().runs(); }
    const std::string& plainText() const { return parsed().plainText(); }

    // An estimate without font metrics (half the font size per character, 1.2 per line); a
    // renderer with real fonts measures instead.
    Vector2 preferredSize() const override;

protected:
    void colorChanged() override { parsedValid_ = false; }

private:
    void restyle();

    std::string text_;
    std::string font_;
    int fontSize_ = 14;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    float lineSpacing_ = 1.0f;
    bool richText_ = true;
    HorizontalOverflow horizontalOverflow_ = HorizontalOverflow::Wrap;
    VerticalOverflow verticalOverflow_ = VerticalOverflow::Truncate;

    mutable RichText parsed_;
    mutable bool parsedValid_ = false;
};

}  // namespace engine
