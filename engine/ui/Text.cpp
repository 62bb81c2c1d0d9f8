/*
 * Stores a text block's style and caches its parsed runs. Setters go through restyle(), which
 * drops the cache and reports both a content and a layout change; the next parsed() call rebuilds
 * the runs, and preferredSize() estimates from them.
 */
#include "engine/ui/Text.h"

#include <algorithm>

namespace engine {
namespace {

// Code points in a UTF-8 string (continuation bytes are not counted).
int codePoints(std::string_view s) {
    int n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

}  // namespace

void Text::restyle() {
    parsedValid_ = false;
    markChanged();
    layoutChanged();
}

void Text::setText(std::string text) {
    // Setting the same text again keeps the cache and reports no change.
    if (text == text_) return;
    text_ = std::move(text);
    restyle();
}

void Text::setFont(std::string name) {
    font_ = std::move(name);
    restyle();
}

void Text::setFontSize(int size) {
    fontSize_ = std::max(1, size);
    restyle();
}

void Text::setAlignment(TextAnchor a) {
    alignment_ = a;
    restyle();
}

void Text::setLineSpacing(float s) {
    lineSpacing_ = s;
    restyle();
}

void Text::setRichText(bool v) {
    richText_ = v;
    restyle();
}

void Text::setHorizontalOverflow(HorizontalOverflow o) {
    horizontalOverflow_ = o;
    restyle();
}

void Text::setVerticalOverflow(VerticalOverflow o) {
    verticalOverflow_ = o;
    restyle();
}

// Returns a reference to the cached member, so its contents are replaced by the first call after a
// change.
const RichText& Text::parsed() const {
    if (!parsedValid_) {
        parsed_ = RichText::parse(text_, color(), fontSize_, richText_);
        parsedValid_ = true;
    }
    return parsed_;
}

Vector2 Text::preferredSize() const {
    const RichText& p = parsed();
    std::vector<float> widths(static_cast<std::size_t>(p.lineCount()), 0.0f);
    // Lines start at the base font size, so an empty line still takes up height and a smaller run
    // does not shrink its line.
    std::vector<int> heights(static_cast<std::size_t>(p.lineCount()), fontSize_);
    for (const TextRun& r : p.runs()) {
        const auto line = static_cast<std::size_t>(r.line);
        // Five characters at size 20 add 0.5 * 20 * 5 = 50 to the width; such a line adds 1.2 * 20
        // = 24 to the height at spacing 1.
        widths[line] += 0.5f * static_cast<float>(r.fontSize * codePoints(r.text));
        heights[line] = std::max(heights[line], r.fontSize);
    }
    float w = 0.0f, h = 0.0f;
    for (std::size_t i = 0; i < widths.size(); ++i) {
        w = std::max(w, widths[i]);
        h += 1.2f * static_cast<float>(heights[i]) * lineSpacing_;
    }
    return {w, h};
}

}  // namespace engine
