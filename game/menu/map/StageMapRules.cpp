/*
 * Turns a mode's progress into what the stage map draws: chapter numbers, arrow states, node
 * looks, digit widths, the Hero bar and the gun text id. The functions keep no state, so each
 * result depends on its arguments alone.
 */
#include "game/menu/map/StageMapRules.h"

#include <charconv>
#include <regex>

namespace stagemap {

// Adding 10 before the integer division rounds up: 11 gives 21 / 11 = 1 and 12 gives 22 / 11 = 2.
// Without the guard a progress of -21 would give chapter -1.
int chapterOf(int progress) {
    if (progress < 1) return 0;
    return (progress + kChapterLevels - 1) / kChapterLevels;
}

Arrows arrowsFor(int section, int maxSection) {
    if (section >= 2 && section == maxSection) return {true, false};
    if (section >= 2 && section < maxSection) return {true, true};
    if (section == 1 && maxSection == 1) return {false, false};
    if (section == 1 && maxSection >= 2) return {false, true};
    // A section below 1 or past maxSection lands here and leaves both arrows unset.
    return {};
}

NodeState nodeStateOf(int level, int progress) {
    if (level < progress) return NodeState::Cleared;
    if (level == progress) return NodeState::Current;
    return NodeState::Locked;
}

float digitWidth(char digit, float width) {
    // The two rules undo each other when a picture is reused: 72 becomes 36 for a "1", and 36 goes
    // back to 72 for the next other digit.
    if (digit == '1' && width >= 70.0f) return 36.0f;
    if (digit != '1' && width <= 70.0f) return 2.0f * width;
    return width;
}

int heroLevelsWon(int herowave, int chapter, int maxSection) {
    // With herowave 15 in chapter 2, the newest, this is 15 - 12 = 3 levels won. A chapter not yet
    // reached goes negative here and ends as 0.
    int won = herowave - firstLevelOf(chapter);
    if (chapter < maxSection) won = kChapterLevels;
    return won < 0 ? 0 : won;
}

std::string heroText(int won) { return "( " + std::to_string(won) + "/11 )"; }

std::optional<int> recommendedGunTextId(const std::string& raw) {
    // The table's own pattern admits "", "." and "1.5"; only a whole number is an id.
    static const std::regex number("^(-?[0-9]*[.]*[0-9]{0,3})$");
    if (!std::regex_match(raw, number)) return std::nullopt;
    int id = 0;
    const char* end = raw.data() + raw.size();
    const auto [at, ec] = std::from_chars(raw.data(), end, id);
    // "1.5" passes the pattern but parsing stops at the dot, so the end test turns it away; "" and
    // numbers too big for int fail through ec.
    if (ec != std::errc() || at != end) return std::nullopt;
    return id;
}

}  // namespace stagemap
