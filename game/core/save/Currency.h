#pragma once
// Adding to the save record's currencies and counters. Every grant (a battle's gold, reward
// cards, the collected online gold, a gun's fragments) and every count a battle or an ad adds to
// (the daily counters, the battles counted, the videos watched) goes through currency::add, so a
// value that stands at its maximum stays there instead of wrapping negative: a save at
// 2147483647 gold collects a battle's gold and still holds 2147483647. Payments are negative
// amounts and stop at the lowest int the same way; whether the player can afford one is the
// caller's test, as before.
//
// The float-to-int conversions of a tally or a price go through currency::toInt, which is
// defined for every float (out of range saturates, not a number is 0).
//
// Pure functions on plain ints: no world, no save store.

#include <cstdint>

namespace currency {

// `value` + `amount`, held within the int range.
int sum(int value, std::int64_t amount);
// Adds `amount` to `field` (sum); returns what was really added, which is less than `amount`
// only when the field stopped at an end of the int range.
std::int64_t add(int& field, std::int64_t amount);
// `times` x `amount`, held within the int range (the results screen's video double).
int times(int amount, int times);
// `value` truncated toward zero to an int; beyond the int range it saturates, NaN is 0.
int toInt(double value);

}  // namespace currency
