// The input-script parser (--script FILE): any text either parses or gives one error, and a
// parsed script holds only commands the player can replay.

#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/input/InputScript.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    vortane::fuzz::silenceLog();
    engine::InputScript script;
    std::string error;
    const bool ok = engine::InputScript::parse(vortane::fuzz::asText(data, size), script, error, "fuzz");
    if (ok != error.empty()) std::abort();              // success and an error are exclusive
    if (!ok && !script.empty()) std::abort();            // a failed parse leaves the script empty
    for (const auto& c : script.commands()) {
        if (c.kind == engine::ScriptCommand::Kind::Wait && !(std::isfinite(c.seconds) && c.seconds >= 0.0)) std::abort();
        if (c.button != 0 && c.button != 1) std::abort();
    }
    return 0;
}
