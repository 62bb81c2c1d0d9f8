#pragma once
// Identifiers (the device id, the advertising id, purchase order ids) never reach the log in
// full: log lines show them through maskIdentifier.

#include <string>
#include <string_view>

namespace engine {

// "3f2a9c1e-..." -> "3f2a…(36)": the first 4 characters and the length. Ids of 8 characters or
// fewer show no characters at all ("…(6)"); an empty id is "(none)".
std::string maskIdentifier(std::string_view id);

}  // namespace engine
