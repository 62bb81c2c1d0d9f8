#include "engine/platform/DisplayCheck.h"

#include <cstdlib>

namespace engine {

namespace {
bool isSet(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}
}  // namespace

std::string noDisplayReason() {
    // SDL_VIDEODRIVER=offscreen/dummy needs no display server: trust the caller who set it.
    if (isSet("SDL_VIDEODRIVER")) return {};
    if (isSet("DISPLAY") || isSet("WAYLAND_DISPLAY")) return {};
    return "no display found: neither DISPLAY nor WAYLAND_DISPLAY is set";
}

}  // namespace engine
