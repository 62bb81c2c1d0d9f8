#pragma once
// InputScript: a recorded play session as plain text, replayed by ScriptPlayer (`--script FILE`).
// One command a line; `#` starts a comment that runs to the end of the line; blank lines are
// skipped; words are separated by spaces or tabs:
//
//   wait SECONDS          game seconds (see ScriptPlayer for the clock it is measured on)
//   pointer down X Y      pointer button 0 goes down at screen pixel (X, Y), origin bottom-left
//   pointer move X Y      the pointer moves to (X, Y)
//   pointer up X Y        pointer button 0 goes up at (X, Y)
//   pointer1 down X Y     the same for pointer button 1 (also pointer1 move / pointer1 up)
//   touch down ID X Y     finger ID (0 to 9) touches the screen at (X, Y)
//   touch move ID X Y     that finger moves to (X, Y)
//   touch up ID X Y       it lifts at (X, Y); fingers are independent, so one can hold a button
//                         while another drags
//   key down NAME         a key goes down (names as Input::isKnownKey: Space, A, Left, Escape, ...)
//   key up NAME           it goes up
//   scroll DX DY          the mouse wheel turns by (DX, DY) notches at the pointer (DY > 0: up,
//                         away from the player)
//
// A line that is anything else is an error naming its line number; the caller reports it and
// exits non-zero rather than running a session that is not the one written.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct ScriptCommand {
    enum class Kind { Wait, PointerDown, PointerMove, PointerUp, TouchDown, TouchMove, TouchUp, KeyDown, KeyUp, Scroll };
    Kind kind = Kind::Wait;
    double seconds = 0.0;     // Wait
    int button = 0;           // Pointer*: 0 or 1
    int touch = 0;            // Touch*: the finger, 0 to 9
    Vector2 position{0.0f};   // Pointer*, Touch*: screen pixels; Scroll: the wheel's (DX, DY)
    std::string key;          // Key*
    int line = 0;             // 1-based line in the source, for messages
};

class InputScript {
public:
    // Parses `text`. On failure returns false and sets `error` to "<sourceName>:<line>: <what>",
    // leaving `out` empty.
    static bool parse(std::string_view text, InputScript& out, std::string& error,
                      std::string_view sourceName = "script");
    // Reads and parses a file; an unreadable file is an error too.
    static bool load(const std::filesystem::path& file, InputScript& out, std::string& error);

    const std::vector<ScriptCommand>& commands() const { return commands_; }
    bool empty() const { return commands_.empty(); }

private:
    std::vector<ScriptCommand> commands_;
};

}  // namespace engine
