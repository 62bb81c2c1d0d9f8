#pragma once
// Random (version 4) UUIDs in their usual text form, "xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx"
// (lower-case hex, y one of 8 9 a b): the form of the device's stand-in identifiers.

#include <random>
#include <string>
#include <string_view>

namespace engine::uuid {

// A new id from `generator` (seed it for repeatable ids in tests).
std::string v4(std::mt19937_64& generator);
// A new id from the system's entropy source (std::random_device, /dev/urandom on Linux).
std::string v4();
// True for text of exactly that form (any version digit; upper-case hex accepted).
bool isUuid(std::string_view text);

}  // namespace engine::uuid
