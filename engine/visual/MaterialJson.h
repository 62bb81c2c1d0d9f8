#pragma once
// Readers of material property values as written in material files, shared by the world's and the
// UI's materials. Each returns false (and leaves `out` as it was) on a value of the wrong kind.

#include <cstddef>

#include "engine/core/Json.h"
#include "engine/core/Math.h"

namespace engine {

// The first `n` entries of an array of numbers.
bool readJsonFloats(const Json& j, float* out, std::size_t n);
// A colour: "#RRGGBB[AA]" text, or [r, g, b] or [r, g, b, a] numbers (alpha 1 when left out).
bool readJsonColor(const Json& j, Color& out);

}  // namespace engine
