#include "engine/core/Paths.h"

#include <cstdlib>

namespace engine {

std::filesystem::path Paths::defaultDataDir() {
    // The base directory rules ignore a relative XDG_DATA_HOME, as they ignore an empty one.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg && std::filesystem::path(xdg).is_absolute()) return std::filesystem::path(xdg) / "vortane";
    const char* home = std::getenv("HOME");
    if (home && *home) return std::filesystem::path(home) / ".local" / "share" / "vortane";
    return "vortane-data";
}

}  // namespace engine
