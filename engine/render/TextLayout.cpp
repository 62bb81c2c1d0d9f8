#include "engine/render/TextLayout.h"

#include <algorithm>

namespace engine {

namespace {

// decodeUtf8 into `out` (appended), so a layout can reuse one buffer.
void appendUtf8(std::string_view text, std::u32string& out) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto b0 = static_cast<unsigned char>(text[i]);
        int length = b0 < 0x80 ? 1 : (b0 >> 5) == 0x6 ? 2 : (b0 >> 4) == 0xE ? 3 : (b0 >> 3) == 0x1E ? 4 : 0;
        if (length == 0 || i + static_cast<std::size_t>(length) > text.size()) {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        char32_t cp = length == 1 ? b0 : length == 2 ? (b0 & 0x1F) : length == 3 ? (b0 & 0x0F) : (b0 & 0x07);
        bool ok = true;
        for (int k = 1; k < length; ++k) {
            const auto b = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((b & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (b & 0x3F);
        }
        if (!ok) {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<std::size_t>(length);
    }
}

}  // namespace

std::u32string decodeUtf8(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    appendUtf8(text, out);
    return out;
}

bool isCjkBreakable(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FA1F);
}

namespace {

using Character = TextShape::Character;
using Line = TextShape::Line;

// What one shaping works in besides the shape itself; kept from call to call (per thread), so a
// text shaped every frame allocates nothing once the longest text has been seen.
struct Scratch {
    std::u32string codepoints;
    std::vector<Character> text;
};

float visibleWidth(const Character* characters, std::size_t count) {
    float width = 0, pen = 0;
    for (std::size_t i = 0; i < count; ++i) {
        pen += characters[i].advance;
        if (characters[i].codepoint != U' ') width = pen;
    }
    return width;
}

// Splits into lines; a "word" is a run of characters without a break opportunity inside it. The
// line being filled is always the last of `lines` and ends the `laid` list, and `pen` is the sum
// of its advances added up in order, as a walk over its characters would add them.
void breakLines(const std::vector<Character>& text, float maxWidth, bool wrap, std::vector<Character>& laid,
                std::vector<Line>& lines) {
    laid.clear();
    lines.assign(1, Line{});
    float pen = 0;
    auto closeLine = [&] {
        Line& line = lines.back();
        line.width = visibleWidth(laid.data() + line.begin, line.count);
        lines.push_back({laid.size(), 0, 0.0f});
        pen = 0;
    };
    auto append = [&](std::size_t from, std::size_t to) {
        for (std::size_t k = from; k < to; ++k) {
            laid.push_back(text[k]);
            pen += text[k].advance;
        }
        lines.back().count += to - from;
    };
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i].codepoint == U'\n') {
            closeLine();
            ++i;
            continue;
        }
        // The next word: one space, one CJK character, or a run of other characters.
        std::size_t end = i + 1;
        if (text[i].codepoint != U' ' && !isCjkBreakable(text[i].codepoint)) {
            while (end < text.size() && text[end].codepoint != U' ' && text[end].codepoint != U'\n' &&
                   !isCjkBreakable(text[end].codepoint)) {
                ++end;
            }
        }
        float wordWidth = 0;
        for (std::size_t k = i; k < end; ++k) wordWidth += text[k].advance;
        const bool lineEmpty = lines.back().count == 0;
        const bool isSpace = text[i].codepoint == U' ';
        if (wrap && !isSpace && pen + wordWidth > maxWidth && !lineEmpty) {
            closeLine();
            continue;  // the same word again, on the new line
        }
        if (wrap && !isSpace && wordWidth > maxWidth && lineEmpty) {
            // Longer than a whole line: as many characters as fit (at least one), the rest next.
            float used = 0;
            std::size_t k = i;
            while (k < end && (k == i || used + text[k].advance <= maxWidth)) used += text[k++].advance;
            append(i, k);
            i = k;
            if (i < text.size()) closeLine();
            continue;
        }
        // A space that starts a wrapped line is dropped.
        if (isSpace && lineEmpty && lines.size() > 1 && wrap) {
            ++i;
            continue;
        }
        append(i, end);
        i = end;
    }
    Line& last = lines.back();
    last.width = visibleWidth(laid.data() + last.begin, last.count);
}

}  // namespace

TextLayoutResult layoutText(const TextBlock& block, GlyphMetrics& metrics) {
    TextLayoutResult result;
    layoutText(block, metrics, result);
    return result;
}

void layoutText(const TextBlock& block, GlyphMetrics& metrics, TextLayoutResult& result) {
    thread_local TextShape shape;
    shapeText(block, metrics, shape);
    placeShape(shape, block.rect, block.alignment, result);
}

void shapeText(const TextBlock& block, GlyphMetrics& metrics, TextShape& shape) {
    std::vector<Character>& laid = shape.laid;
    std::vector<Line>& lines = shape.lines;
    laid.clear();
    lines.clear();
    shape.width = 0;
    shape.height = 0;
    thread_local Scratch scratch;
    std::vector<Character>& text = scratch.text;
    text.clear();
    int lastSize = 24;
    for (std::size_t r = 0; r < block.runs.size(); ++r) {
        const TextSpan& run = block.runs[r];
        const int size = std::max(1, run.size);
        lastSize = size;
        scratch.codepoints.clear();
        appendUtf8(run.text, scratch.codepoints);
        for (char32_t cp : scratch.codepoints) {
            if (cp == U'\r') continue;
            if (cp == U'\t') cp = U' ';
            text.push_back({cp, size, run.color, cp == U'\n' ? 0.0f : metrics.advance(cp, size),
                            static_cast<std::uint32_t>(r)});
        }
    }
    if (text.empty()) return;

    breakLines(text, block.rect.width, block.wrap, laid, lines);

    float total = 0;
    std::size_t kept = 0;
    for (Line& line : lines) {
        float ascent = 0, height = 0;
        for (std::size_t k = line.begin; k < line.begin + line.count; ++k) {
            ascent = std::max(ascent, metrics.ascent(laid[k].size));
            height = std::max(height, metrics.lineHeight(laid[k].size));
        }
        if (line.count == 0) {  // an empty line keeps the height of the text around it
            ascent = metrics.ascent(lastSize);
            height = metrics.lineHeight(lastSize);
        }
        height *= block.lineSpacing;
        // Half a pixel of slack: a line that fits exactly must not be lost to rounding.
        if (block.truncate && kept > 0 && total + height > block.rect.height + 0.5f) break;
        line.ascent = ascent;
        line.height = height;
        ++kept;
        total += height;
        shape.width = std::max(shape.width, line.width);
    }
    lines.resize(kept);
    shape.height = total;
}

void placeShape(const TextShape& shape, const RectF& r, TextAlign alignment, TextLayoutResult& result) {
    result.glyphs.clear();
    result.width = shape.width;
    result.height = shape.height;
    result.lines = static_cast<int>(shape.lines.size());
    const std::vector<Character>& laid = shape.laid;
    const float total = shape.height;
    const int column = static_cast<int>(alignment) % 3;  // 0 left, 1 centre, 2 right
    const int row = static_cast<int>(alignment) / 3;     // 0 upper, 1 middle, 2 lower
    float top = row == 0 ? r.top() : row == 1 ? r.y + (r.height + total) * 0.5f : r.y + total;
    for (const Line& line : shape.lines) {
        const float baseline = top - line.ascent;
        float pen = column == 0 ? r.x : column == 1 ? r.x + (r.width - line.width) * 0.5f : r.right() - line.width;
        for (std::size_t k = line.begin; k < line.begin + line.count; ++k) {
            const Character& c = laid[k];
            if (c.codepoint != U' ') result.glyphs.push_back({c.codepoint, c.size, {pen, baseline}, c.color});
            pen += c.advance;
        }
        top -= line.height;
    }
}

}  // namespace engine
