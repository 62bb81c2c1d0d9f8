/*
 * Shortens whole amounts to money text and reads such text back. The trip loses digits, since only
 * two decimals survive: 1125 becomes "1.13K" and reads back as about 1130.
 */
#include "game/core/panels/GameStateHelp.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <system_error>

#include "engine/core/Log.h"

namespace {

// `money` / `unit` with two decimals, halves away from zero. Exact integer arithmetic: the amount
// is a whole number, so this is the decimal rounding the text promises, free of the binary error
// of money * 0.001 (1125 gives "1.13", 1005 gives "1.01").
std::string twoDecimals(std::int64_t money, std::int64_t unit, const char* suffix) {
    // Adding half a unit before dividing rounds halves up: 1005 gives (100500 + 500) / 1000 = 101,
    // and the remainder 1 needs the extra 0 to print as 1.01. The 64-bit type holds money * 100,
    // which could overflow an int.
    const std::int64_t hundredths = (money * 100 + unit / 2) / unit;  // money > 0 here
    const std::int64_t cents = hundredths % 100;
    return std::to_string(hundredths / 100) + (cents < 10 ? ".0" : ".") + std::to_string(cents) + suffix;
}

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

bool readNumber(std::string_view text, double& out) {
    text = trimmed(text);
    // std::from_chars does not accept a leading plus sign.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

}  // namespace

std::string GameStateHelp::INTToK(int money) {
    if (money < 1000) return std::to_string(money);
    if (money <= 999999) return twoDecimals(money, 1000, "K");
    // Floats just below 1e9 lie 64 apart, so amounts from 999999968 up already round to 1e9 and go
    // to billions.
    if (static_cast<float>(money) < 1e9f) return twoDecimals(money, 1000000, "M");
    return twoDecimals(money, 1000000000, "B");
}

double GameStateHelp::STRTOINT(std::string_view money) {
    static constexpr std::array<std::pair<char, double>, 8> kSuffixes{
        {{'K', 1e3}, {'M', 1e6}, {'B', 1e9}, {'T', 1e12}, {'P', 1e15}, {'E', 1e18}, {'Z', 1e21}, {'Y', 1e24}}};
    std::string_view digits = money;
    double factor = 1.0;
    for (const auto& [letter, value] : kSuffixes) {
        if (money.find(letter) == std::string_view::npos) continue;
        // "1.50K" is cut to "1.50" and multiplied by 1000; a lower-case "1.50k" matches no letter,
        // is read whole and fails.
        digits = money.substr(0, money.empty() ? 0 : money.size() - 1);
        factor = value;
        break;
    }
    double number = 0.0;
    if (!readNumber(digits, number)) {
        engine::log::error(engine::log::concat("GameStateHelp.STRTOINT: \"", money, "\" is not a money text; read as 0"));
        return 0.0;
    }
    return number * factor;
}
