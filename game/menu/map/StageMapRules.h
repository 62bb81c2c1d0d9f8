#pragma once
// StageMapRules: the stage map's arithmetic as pure functions, so the map's drawing (StageMap)
// only applies them and tests read them as tables. Chapter s holds the levels 11s - 10 to 11s; the
// progress of a mode is the number of its next level.

#include <optional>
#include <string>

namespace stagemap {

inline constexpr int kChapterLevels = 11;

// ceiling(progress / 11): the chapter that holds level `progress` (0 for a progress below 1).
int chapterOf(int progress);
// The first and the last level of chapter `chapter`.
inline int firstLevelOf(int chapter) { return kChapterLevels * chapter - (kChapterLevels - 1); }
inline int lastLevelOf(int chapter) { return kChapterLevels * chapter; }

// What the two chapter arrows do for shown chapter `section` of `maxSection` open ones: shown
// (true), hidden (false), or left as they are (none: a state the arrows can't reach).
struct Arrows {
    std::optional<bool> left;
    std::optional<bool> right;
};
Arrows arrowsFor(int section, int maxSection);

// A node's look for level `level` against the progress `progress`.
enum class NodeState { Cleared, Current, Locked };
NodeState nodeStateOf(int level, int progress);

// The width a chapter digit picture gets (SetJiSize): a "1" of width 70 or more becomes 36 wide; any
// other digit 70 wide or less doubles; else it stays.
float digitWidth(char digit, float width);

// Hero progress bar of chapter `chapter` (HeroInfo): the Hero levels of the chapter won, 11 in a
// chapter before `maxSection`, never below 0.
int heroLevelsWon(int herowave, int chapter, int maxSection);
// The Hero bar's text: "( 4/11 )".
std::string heroText(int won);

// The recommended gun of a level row (WaveRecommend): a whole number is a text id, the rest is shown
// as it is. The id when `raw` is a plain number (an optional minus and digits only, as the level
// table writes ids); none otherwise, and the caller shows `raw` itself.
std::optional<int> recommendedGunTextId(const std::string& raw);

}  // namespace stagemap
