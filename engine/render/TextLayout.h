#pragma once
// TextLayout: where each character of a block of text goes. The text arrives as runs — pieces of
// text with their own colour and pixel size, as rich-text colour tags are parsed into upstream —
// plus the rectangle to fill and the alignment. Lines break at '\n', and (with wrapping on) at
// spaces or between CJK characters when the next word would pass the rectangle's right edge; a
// word longer than a line is broken between characters. Text that does not fit vertically
// overflows the rectangle, or with `truncate` loses the lines that would pass its bottom. Pure arithmetic: glyph sizes come
// from a GlyphMetrics, which the font library implements and tests fake.

#include <cstdint>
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

// A block's text measured and broken into lines, not yet put anywhere: layoutText is shapeText
// then placeShape. A caller that keeps the shape of a text that moves (the canvas pass, for a
// floating number) places it again at the new rectangle without decoding, measuring or breaking
// it: the pens are the ones a fresh layoutText gives, to the bit. The shape holds while the runs'
// texts and sizes, the wrap, truncate and line-spacing settings are the same, and so are the
// rectangle's width when it wraps and its height when it truncates (nothing else of the
// rectangle is read before placing).
struct TextShape {
    struct Character {
        char32_t codepoint;
        int size;
        Color color;
        float advance;
        std::uint32_t run;  // index in the block's runs: a new colour for the run can be written in
    };
    // Characters laid[begin, begin + count); width without trailing spaces; the line's box.
    struct Line {
        std::size_t begin = 0;
        std::size_t count = 0;
        float width = 0;
        float ascent = 0;
        float height = 0;  // with the line spacing
    };
    std::vector<Character> laid;
    std::vector<Line> lines;  // only the lines kept (a truncated block loses its last ones)
    float width = 0;          // widest line
    float height = 0;         // all lines
};
void shapeText(const TextBlock& block, GlyphMetrics& metrics, TextShape& shape);
// Puts the shaped lines in `rect` by `alignment`; the glyphs, width, height and line count go
// into `result` as layoutText would give them.
void placeShape(const TextShape& shape, const RectF& rect, TextAlign alignment, TextLayoutResult& result);

// UTF-8 to code points; each malformed byte becomes U+FFFD.
std::u32string decodeUtf8(std::string_view text);
// Characters after or before which a line may break without a space (Han, kana, hangul, CJK
// punctuation and full-width forms).
bool isCjkBreakable(char32_t codepoint);

}  // namespace engine
