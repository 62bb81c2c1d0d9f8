#pragma once
// TextLayout: where each character of a block of text goes. The text arrives as runs — pieces of
// text with their own colour and pixel size, as rich-text colour tags are parsed into upstream —
// plus the rectangle to fill and the alignment. Lines break at '\n', and (with wrapping on) at
// spaces or between CJK characters when the next word would pass the rectangle's right edge; a
// word longer than a line is broken between characters. Text that does not fit vertically
// overflows the rectangle, or with `truncate` loses the lines that would pass its bottom. Pure arithmetic: glyph sizes come
// from a GlyphMetrics, which the font library implements and tests fake.

#include <string>
#include <string_view>
#include <vector>

#include "engine/render/RenderTypes.h"

namespace engine {

struct TextSpan {
    std::string text;  // UTF-8
    Color color = Color::white();
    int size = 24;     // pixel height of the font
};

enum class TextAlign { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

struct TextBlock {
    std::vector<TextSpan> runs;
    RectF rect;                             // pixels, origin bottom-left
    TextAlign alignment = TextAlign::UpperLeft;
    bool wrap = true;
    float lineSpacing = 1.0f;               // multiplies each line's height
    bool truncate = false;                  // drop lines below the rect (the first always shows)
};

class GlyphMetrics {
public:
    virtual ~GlyphMetrics() = default;
    virtual float advance(char32_t codepoint, int size) = 0;  // pen movement in pixels
    virtual float ascent(int size) = 0;                       // baseline to the top of the line
    virtual float lineHeight(int size) = 0;                   // baseline to baseline
};

struct PlacedGlyph {
    char32_t codepoint = 0;
    int size = 0;
    Vector2 pen;   // the glyph's origin on the baseline, pixels
    Color color;
};

struct TextLayoutResult {
    std::vector<PlacedGlyph> glyphs;  // spaces and line breaks are left out
    float width = 0;                  // widest line
    float height = 0;                 // all lines
    int lines = 0;
};

TextLayoutResult layoutText(const TextBlock& block, GlyphMetrics& metrics);
// The same into `result`, whose memory is reused (a text laid out every frame allocates nothing).
void layoutText(const TextBlock& block, GlyphMetrics& metrics, TextLayoutResult& result);

// UTF-8 to code points; each malformed byte becomes U+FFFD.
std::u32string decodeUtf8(std::string_view text);
// Characters after or before which a line may break without a space (Han, kana, hangul, CJK
// punctuation and full-width forms).
bool isCjkBreakable(char32_t codepoint);

}  // namespace engine
