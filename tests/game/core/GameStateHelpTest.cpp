/*
 * Pins the money text in both directions: an int becomes a short string with a K, M or B suffix, a
 * string becomes a double again, and text that can't be read gives 0 and one logged error.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/core/panels/GameStateHelp.h"

namespace {

TEST(GameStateHelp, MoneyTextHasTwoDecimalsAndASuffixFromAThousandOn) {
    // The unit is picked before rounding, so 999999 stays in thousands as 1000.00K and doesn't
    // turn into 1.00M.
    const std::vector<std::pair<int, std::string>> cases = {
        {999, "999"},
        {0, "0"},
        {-5000, "-5000"},
        {1000, "1.00K"},
        {1500, "1.50K"},
        {1125, "1.13K"},  // halves away from zero
        {1005, "1.01K"},  // 1005 * 0.001 is just below 1.005 in binary; the text rounds the decimal value
        {1004, "1.00K"},
        {999999, "1000.00K"},
        {1000000, "1.00M"},
        {2345678, "2.35M"},
        {999999999, "1.00B"},  // not below 1e9 as a float
        {1500000000, "1.50B"},
        {2147483647, "2.15B"},
    };
    for (const auto& [money, text] : cases) EXPECT_EQ(GameStateHelp::INTToK(money), text) << money;
}

TEST(GameStateHelp, MoneyTextReadsBackThroughItsSuffix) {
    const std::vector<std::pair<std::string, double>> cases = {
        {"1.50K", 1500.0}, {"3M", 3e6},     {"12", 12.0},     {"2.5B", 2.5e9}, {"1T", 1e12},
        {"1Y", 1e24},      {"-5000", -5000.0}, {" 7 ", 7.0},
    };
    for (const auto& [text, value] : cases) EXPECT_DOUBLE_EQ(GameStateHelp::STRTOINT(text), value) << text;
    // Only amounts that two decimals hold exactly survive the round trip; 1004 would print as
    // 1.00K and come back as 1000.
    for (int money : {999, 1000, 1500, 1000000}) {
        const std::string text = GameStateHelp::INTToK(money);
        EXPECT_DOUBLE_EQ(GameStateHelp::STRTOINT(text), money) << text;
    }
}

TEST(GameStateHelp, TextThatIsNoNumberIsLoggedAndReadsAsZero) {
    // A comma is no decimal point, and a suffix needs digits before it.
    for (const char* text : {"", "abc", "1,5K", "K"}) {
        engine::LogCapture log;
        EXPECT_EQ(GameStateHelp::STRTOINT(text), 0.0) << text;
        EXPECT_EQ(log.errorCount(), 1) << text;
    }
}

}  // namespace
