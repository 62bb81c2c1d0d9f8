/*
 * Turns an identifier into a short, loggable form.
 */
#include "engine/sdk/IdMask.h"

namespace engine {

std::string maskIdentifier(std::string_view id) {
    if (id.empty()) return "(none)";
    const std::string shown(id.size() > 8 ? id.substr(0, 4) : std::string_view());
    // The length counts bytes, so a multi-byte character adds several.
    return shown + "…(" + std::to_string(id.size()) + ")";
}

}  // namespace engine
