/*
 * Splits marked-up text into runs of a single style and builds the tag-free text alongside. The
 * parser collects characters in a pending buffer and turns it into a run whenever the style or the
 * line is about to change. Open colours and sizes are kept on stacks and bold and italic as depth
 * counters, so closing a tag brings back the enclosing style. A tag that cannot be read or applied
 * falls through to the plain character path.
 */
#include "engine/ui/RichText.h"

#include <cctype>
#include <cstdlib>
#include <optional>

namespace engine {
namespace {

struct NamedColor {
    std::string_view name;
    Color color;
};
constexpr NamedColor kNamedColors[] = {
    {"black", {0, 0, 0, 1}},       {"blue", {0, 0, 1, 1}},         {"cyan", {0, 1, 1, 1}},
    {"green", {0, 0.5f, 0, 1}},    {"grey", {0.5f, 0.5f, 0.5f, 1}}, {"gray", {0.5f, 0.5f, 0.5f, 1}},
    {"magenta", {1, 0, 1, 1}},     {"orange", {1, 0.65f, 0, 1}},   {"red", {1, 0, 0, 1}},
    {"white", {1, 1, 1, 1}},       {"yellow", {1, 1, 0, 1}},
};

std::string_view trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    // One matching pair of quotes comes off after the outer spaces. Spaces inside the quotes stay,
    // so a quoted name with inner spaces matches no colour.
    if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front())
        s = s.substr(1, s.size() - 2);
    return s;
}

std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::optional<Color> parseColor(std::string_view value) {
    Color c;
    if (!value.empty() && value[0] == '#') {
        // The length includes the '#', so only six or eight digits pass.
        if ((value.size() == 7 || value.size() == 9) && Color::parseHex(value, c)) return c;
        return std::nullopt;
    }
    const std::string name = lower(value);
    for (const auto& n : kNamedColors)
        if (n.name == name) return n.color;
    return std::nullopt;
}

std::optional<int> parseSize(std::string_view value) {
    // strtod needs a terminated string, which a string_view does not promise.
    const std::string text(value);
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    // The whole value must be a number, so "24px" is refused. Writing the lower bound as a negated
    // comparison also refuses NaN, and the upper bound keeps the cast within int.
    if (text.empty() || *end != '\0' || !(v >= 1.0) || v > 10000.0) return std::nullopt;
    // Rounds to the nearest whole size: 24.5 becomes 25.
    return static_cast<int>(v + 0.5);
}

enum class TagKind { Color, Size, Bold, Italic };

struct Tag {
    TagKind kind;
    bool closing = false;
    Color color;
    int size = 0;
};

// Reads a tag at text[0] == '<'. Returns its length through `length`, or nothing when it is not a
// tag we know (then the '<' is plain text).
std::optional<Tag> readTag(std::string_view text, std::size_t& length) {
    const std::size_t close = text.find('>');
    if (close == std::string_view::npos) return std::nullopt;
    std::string_view body = text.substr(1, close - 1);
    // In "a < b <b>" the first '<' would otherwise swallow everything up to the '>'. Refusing it
    // leaves that '<' as text and lets the real tag be read when the parser gets there.
    if (body.find('<') != std::string_view::npos) return std::nullopt;
    // Set before the tag is validated, so the length means something only when a tag is returned.
    length = close + 1;
    Tag tag;
    if (!body.empty() && body[0] == '/') {
        tag.closing = true;
        body.remove_prefix(1);
    }
    std::string_view name = body, value;
    const std::size_t eq = body.find('=');
    if (eq != std::string_view::npos) {
        name = body.substr(0, eq);
        value = trim(body.substr(eq + 1));
    }
    const std::string key = lower(trim(name));
    const bool hasValue = eq != std::string_view::npos;
    if (tag.closing && hasValue) return std::nullopt;
    if (key == "color") {
        tag.kind = TagKind::Color;
        if (tag.closing) return tag;
        if (!hasValue) return std::nullopt;
        auto c = parseColor(value);
        if (!c) return std::nullopt;
        tag.color = *c;
        return tag;
    }
    if (key == "size") {
        tag.kind = TagKind::Size;
        if (tag.closing) return tag;
        if (!hasValue) return std::nullopt;
        auto s = parseSize(value);
        if (!s) return std::nullopt;
        tag.size = *s;
        return tag;
    }
    // Bold and italic take no value, so "<b=1>" stays text.
    if ((key == "b" || key == "i") && !hasValue) {
        tag.kind = key == "b" ? TagKind::Bold : TagKind::Italic;
        return tag;
    }
    return std::nullopt;
}

}  // namespace

RichText RichText::parse(std::string_view text, const Color& baseColor, int baseFontSize, bool richText) {
    RichText out;
    std::vector<Color> colors;
    std::vector<int> sizes;
    int bold = 0, italic = 0, line = 0;
    std::string pending;

    auto style = [&] {
        TextRun r;
        r.color = baseColor;
        if (!colors.empty()) {
            r.color = colors.back();
            // Only the text's own alpha is multiplied in, not that of an enclosing colour tag: a
            // tag alpha of 0.5 in a text at 0.5 gives 0.25.
            r.color.a *= baseColor.a;
        }
        r.fontSize = sizes.empty() ? baseFontSize : sizes.back();
        r.bold = bold > 0;
        r.italic = italic > 0;
        r.line = line;
        return r;
    };
    auto flush = [&] {
        // Keeps empty runs out, as with "<b></b>" or two line breaks in a row.
        if (pending.empty()) return;
        TextRun r = style();
        r.text = std::move(pending);
        // A moved-from string has unspecified contents, so it is emptied explicitly before it is
        // reused.
        pending.clear();
        out.runs_.push_back(std::move(r));
    };

    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '\n') {
            // The run takes its line number when it is flushed, so this must come before the
            // increment.
            flush();
            ++line;
            out.plainText_ += '\n';
            ++i;
            continue;
        }
        // Carriage returns are dropped from the runs and the plain text alike, so "\r\n" counts as
        // one break.
        if (c == '\r') {
            ++i;
            continue;
        }
        if (c == '<' && richText) {
            std::size_t length = 0;
            if (auto tag = readTag(text.substr(i), length)) {
                // Stays true unless a closing tag has nothing to close. Each case flushes before
                // it touches the style, because the pending text belongs to the old one.
                bool applied = true;
                switch (tag->kind) {
                case TagKind::Color:
                    if (!tag->closing) { flush(); colors.push_back(tag->color); }
                    else if (!colors.empty()) { flush(); colors.pop_back(); }
                    else applied = false;
                    break;
                case TagKind::Size:
                    if (!tag->closing) { flush(); sizes.push_back(tag->size); }
                    else if (!sizes.empty()) { flush(); sizes.pop_back(); }
                    else applied = false;
                    break;
                case TagKind::Bold:
                    if (!tag->closing) { flush(); ++bold; }
                    else if (bold > 0) { flush(); --bold; }
                    else applied = false;
                    break;
                case TagKind::Italic:
                    if (!tag->closing) { flush(); ++italic; }
                    else if (italic > 0) { flush(); --italic; }
                    else applied = false;
                    break;
                }
                // When not applied, only the '<' is added below, and the rest of the tag follows
                // character by character.
                if (applied) {
                    i += length;
                    continue;
                }
            }
        }
        pending += c;
        out.plainText_ += c;
        ++i;
    }
    flush();
    // Empty text has one line, and a trailing line break opens another: "a\n" has two.
    out.lineCount_ = line + 1;
    return out;
}

}  // namespace engine
