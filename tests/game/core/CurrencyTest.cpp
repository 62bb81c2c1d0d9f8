/*
 * Checks that currency arithmetic stops at the ends of the int range instead of wrapping. A table
 * of cases drives add and sum together, and a separate test covers multiplication and the
 * conversion from floating point.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "game/core/save/Currency.h"

namespace {

constexpr int kMost = std::numeric_limits<int>::max();
constexpr int kLeast = std::numeric_limits<int>::min();

struct AddCase {
    std::string name;
    int value;
    std::int64_t amount;
    int expected;
};

class CurrencyAddTest : public testing::TestWithParam<AddCase> {};

// A save at the most gold used to wrap negative at the next grant (and abort under the sanitizer).
TEST_P(CurrencyAddTest, StopsAtTheEndsOfTheIntRange) {
    const AddCase& c = GetParam();
    int field = c.value;
    const std::int64_t added = currency::add(field, c.amount);
    EXPECT_EQ(field, c.expected);
    // The return value is what was really applied: from five below the maximum, a grant of 290
    // returns 5. The subtraction is done in 64 bits because a difference such as kLeast - 5 does
    // not fit an int.
    EXPECT_EQ(added, static_cast<std::int64_t>(c.expected) - c.value);
    EXPECT_EQ(currency::sum(c.value, c.amount), c.expected);
}

// The last two amounts would overflow even a 64-bit sum, so widening alone is not enough to pass.
INSTANTIATE_TEST_SUITE_P(Currency, CurrencyAddTest, testing::Values(
    AddCase{"PlainGain", 100, 250, 350},
    AddCase{"PlainPayment", 100, -250, -150},
    AddCase{"GainAtTheMaximum", kMost, 1, kMost},
    AddCase{"GainPastTheMaximum", kMost - 5, 290, kMost},
    AddCase{"PaymentAtTheMinimum", kLeast, -1, kLeast},
    AddCase{"PaymentOfTheLeastInt", 0, kLeast, kLeast},
    AddCase{"AmountBeyondEveryInt", 5, std::numeric_limits<std::int64_t>::max(), kMost},
    AddCase{"NegativeAmountBeyondEveryInt", 5, std::numeric_limits<std::int64_t>::min(), kLeast}),
    [](const auto& info) { return info.param.name; });

TEST(Currency, TimesAndFloatConversionsSaturateInsteadOfOverflowing) {
    EXPECT_EQ(currency::times(290, 2), 580);
    EXPECT_EQ(currency::times(kMost, 2), kMost);
    EXPECT_EQ(currency::times(kLeast, 2), kLeast);
    EXPECT_EQ(currency::times(kMost, -1), -kMost);
    // Fractions are cut towards zero, so -2.7 gives -2 and not -3.
    EXPECT_EQ(currency::toInt(369.9), 369);
    EXPECT_EQ(currency::toInt(-2.7), -2);
    EXPECT_EQ(currency::toInt(4.0e12), kMost);
    EXPECT_EQ(currency::toInt(-4.0e12), kLeast);
    EXPECT_EQ(currency::toInt(static_cast<double>(kMost) + 0.5), kMost);
    EXPECT_EQ(currency::toInt(std::nan("")), 0);
    // Infinity gives 0 like NaN; only finite values beyond the range go to the nearest end.
    EXPECT_EQ(currency::toInt(std::numeric_limits<double>::infinity()), 0);
}

}  // namespace
