#pragma once
// RichText: a text with markup split into runs of one style, for the renderer to draw and for
// tests to read. Markup (when rich text is on):
//   <color=#RRGGBB>..</color>, <color=#RRGGBBAA>..</color> or a colour name (red, green, blue,
//   white, black, yellow, cyan, magenta, orange, grey); spaces and quotes around the value are
//   allowed, as in <color=#FFFF00 >
//   <size=30>..</size>  font size in canvas units
//   <b>..</b>, <i>..</i>
// Tags nest; a closing tag ends the innermost open tag of its own kind. A tag that is not one of
// these, has a bad value or closes nothing is shown as plain text, as is everything when rich
// text is off. A tag left open runs to the end.
//
// Colours: a run's colour is its tag's colour with the tag's alpha times the text's own alpha
// (so fading a text fades its coloured words too); untagged runs have the text's colour.
// Runs never contain line breaks: each carries its line number instead.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct TextRun {
    std::string text;  // UTF-8, no '\n'
    Color color;
    int fontSize = 14;
    bool bold = false;
    bool italic = false;
    int line = 0;      // hard line (from '\n') the run is on, 0 first
};

class RichText {
public:
    static RichText parse(std::string_view text, const Color& baseColor, int baseFontSize, bool richText = true);

    const std::vector<TextRun>& runs() const { return runs_; }
    int lineCount() const { return lineCount_; }
    const std::string& plainText() const { return plainText_; }  // the text without its tags

private:
    std::vector<TextRun> runs_;
    int lineCount_ = 1;
    std::string plainText_;
};

}  // namespace engine
