#include "game/core/save/Currency.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace currency {
namespace {

constexpr std::int64_t kLowest = std::numeric_limits<int>::min();
constexpr std::int64_t kHighest = std::numeric_limits<int>::max();

int held(std::int64_t value) { return static_cast<int>(std::clamp(value, kLowest, kHighest)); }

}  // namespace

int sum(int value, std::int64_t amount) {
    // An amount beyond the int range can't add more than the whole range: bounding it first keeps
    // the 64-bit sum from overflowing in turn.
    return held(static_cast<std::int64_t>(value) + std::clamp(amount, 2 * kLowest, 2 * kHighest));
}

std::int64_t add(int& field, std::int64_t amount) {
    const int before = field;
    field = sum(field, amount);
    return static_cast<std::int64_t>(field) - before;
}

int times(int amount, int times) { return held(static_cast<std::int64_t>(amount) * times); }

int toInt(double value) {
    if (!std::isfinite(value)) return 0;
    if (value >= static_cast<double>(kHighest)) return static_cast<int>(kHighest);
    if (value <= static_cast<double>(kLowest)) return static_cast<int>(kLowest);
    return static_cast<int>(value);
}

}  // namespace currency
