/*
 * Turns script text into a list of commands, all or nothing. load reads the whole file and hands
 * it to parse, which cuts the text at newlines, drops comments, splits the rest into words and has
 * parseLine fill one command from them. parseLine reports trouble as a message, an empty one
 * meaning success, and parse puts the source name and line number in front. Commands gather in a
 * local list that reaches the output only after the last line has passed.
 */
#include "engine/input/InputScript.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/input/Input.h"

namespace engine {
namespace {

// The words are views into the text behind `line` and must not outlive it. A carriage return
// counts as a blank, so lines ending in CR LF parse like the rest.
std::vector<std::string_view> words(std::string_view line) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
        if (i > start) out.push_back(line.substr(start, i - start));
    }
    return out;
}

// The whole word as a finite number, or false.
bool number(std::string_view word, double& out) {
    const std::string text(word);
    char* end = nullptr;
    // strtod sets errno on a range error but never clears it, so an old ERANGE would reject a good
    // number.
    errno = 0;
    // strtod also reads "inf", "nan" and hexadecimal: the check below rejects the first two, while
    // "0x10" passes as 16.
    const double v = std::strtod(text.c_str(), &end);
    // The end must be the word's end, not a NUL inside it ("1<NUL>2" is no number).
    if (end != text.c_str() + text.size() || text.empty() || errno == ERANGE || !std::isfinite(v)) return false;
    out = v;
    return true;
}

// Fills `cmd` from the words of one line, or returns what is wrong with them.
std::string parseLine(const std::vector<std::string_view>& w, ScriptCommand& cmd) {
    // `w` must hold at least one word; parse skips empty lines before calling.
    const std::string_view verb = w[0];
    if (verb == "wait") {
        if (w.size() != 2) return "wait takes one number of seconds";
        double s = 0.0;
        if (!number(w[1], s)) return log::concat("\"", w[1], "\" is not a number of seconds");
        if (s < 0.0) return "wait cannot be negative";
        cmd.kind = ScriptCommand::Kind::Wait;
        cmd.seconds = s;
        return {};
    }
    if (verb == "pointer" || verb == "pointer1") {
        if (w.size() != 4) return log::concat(verb, " takes an action (down, move, up) and X Y");
        const std::string_view action = w[1];
        // The kind is set before the numbers are checked, so a failed line leaves `cmd` half
        // filled; parse then drops it.
        if (action == "down") cmd.kind = ScriptCommand::Kind::PointerDown;
        else if (action == "move") cmd.kind = ScriptCommand::Kind::PointerMove;
        else if (action == "up") cmd.kind = ScriptCommand::Kind::PointerUp;
        else return log::concat("unknown pointer action \"", action, "\" (down, move or up)");
        double x = 0.0, y = 0.0;
        if (!number(w[2], x) || !number(w[3], y)) return "pointer position must be two numbers";
        cmd.button = verb == "pointer1" ? 1 : 0;
        cmd.position = Vector2(static_cast<float>(x), static_cast<float>(y));
        return {};
    }
    if (verb == "touch") {
        if (w.size() != 5) return "touch takes an action (down, move, up), a finger ID and X Y";
        const std::string_view action = w[1];
        if (action == "down") cmd.kind = ScriptCommand::Kind::TouchDown;
        else if (action == "move") cmd.kind = ScriptCommand::Kind::TouchMove;
        else if (action == "up") cmd.kind = ScriptCommand::Kind::TouchUp;
        else return log::concat("unknown touch action \"", action, "\" (down, move or up)");
        // Exactly one digit, so "07" and "10" are refused and the subtraction below gives the
        // value: '7' - '0' is 7.
        if (w[2].size() != 1 || w[2][0] < '0' || w[2][0] > '9')
            return log::concat("touch ID \"", w[2], "\" must be a whole number from 0 to 9");
        double x = 0.0, y = 0.0;
        if (!number(w[3], x) || !number(w[4], y)) return "touch position must be two numbers";
        cmd.touch = w[2][0] - '0';
        cmd.position = Vector2(static_cast<float>(x), static_cast<float>(y));
        return {};
    }
    if (verb == "key") {
        if (w.size() != 3) return "key takes an action (down, up) and a key name";
        if (w[1] == "down") cmd.kind = ScriptCommand::Kind::KeyDown;
        else if (w[1] == "up") cmd.kind = ScriptCommand::Kind::KeyUp;
        else return log::concat("unknown key action \"", w[1], "\" (down or up)");
        if (!Input::isKnownKey(w[2])) return log::concat("unknown key name \"", w[2], "\"");
        // A copy, since the word points into text that load frees when it returns.
        cmd.key = std::string(w[2]);
        return {};
    }
    if (verb == "scroll") {
        if (w.size() != 3) return "scroll takes the wheel's DX DY";
        double dx = 0.0, dy = 0.0;
        if (!number(w[1], dx) || !number(w[2], dy)) return "scroll amounts must be two numbers";
        cmd.kind = ScriptCommand::Kind::Scroll;
        cmd.position = Vector2(static_cast<float>(dx), static_cast<float>(dy));
        return {};
    }
    return log::concat("unknown command \"", verb, "\"");
}

}  // namespace

bool InputScript::parse(std::string_view text, InputScript& out, std::string& error, std::string_view sourceName) {
    out.commands_.clear();
    std::vector<ScriptCommand> commands;
    int lineNumber = 0;
    std::size_t pos = 0;
    // With `<=`, text that ends in a newline yields one more, empty line: "wait 1" and its newline
    // are 7 characters, so pos 7 gives a line that is skipped and pos 8 ends the loop.
    while (pos <= text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNumber;
        // A NUL is no character of a script: C text functions would end the line there and read
        // "wait 1<NUL>2" as "wait 1".
        if (line.find('\0') != std::string_view::npos) {
            error = log::concat(sourceName, ":", lineNumber, ": the line holds a NUL character");
            return false;
        }
        // Cut after the NUL check, so a NUL inside a comment is an error too. A `#` needs no blank
        // before it.
        if (std::size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        const auto w = words(line);
        if (w.empty()) continue;
        ScriptCommand cmd;
        cmd.line = lineNumber;
        if (std::string what = parseLine(w, cmd); !what.empty()) {
            error = log::concat(sourceName, ":", lineNumber, ": ", what);
            return false;
        }
        commands.push_back(std::move(cmd));
    }
    out.commands_ = std::move(commands);
    return true;
}

bool InputScript::load(const std::filesystem::path& file, InputScript& out, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        // parse, which otherwise clears the list, is not reached on this path.
        out.commands_.clear();
        error = log::concat(file.string(), ": cannot read the script file");
        return false;
    }
    std::ostringstream text;
    // An empty file sets the fail bit on `text` but still leaves an empty string, which parses as
    // a script with no commands.
    text << in.rdbuf();
    return parse(text.str(), out, error, file.string());
}

}  // namespace engine
