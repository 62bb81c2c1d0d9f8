#pragma once
// GameStateHelp: the short money text of the menu, store and task panels ("999", "1.50K",
// "2.25M", "1.00B") and its reading back, for counting a shown amount up. The text never depends
// on the system's locale: the decimal mark is always ".".

#include <string>
#include <string_view>

class GameStateHelp {
public:
    GameStateHelp() = delete;

    // Below 1000 (negative amounts included) the plain number; otherwise thousands, millions or
    // billions with exactly two decimals, halves rounded away from zero, and "K", "M" or "B". The
    // millions end where the amount as a single-precision float reaches 1e9, so 999999999 gives
    // "1.00B"; 999999 gives "1000.00K".
    static std::string INTToK(int money);

    // The first of K, M, B, T, P, E, Z, Y in the text (tried in that order) multiplies the text
    // before its last character by 1e3 ... 1e24; a text without them is read whole. A text that is
    // not a number is logged and reads as 0.
    static double STRTOINT(std::string_view money);
};
