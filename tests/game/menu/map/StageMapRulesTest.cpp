// The stage map's arithmetic: chapters, the arrows, the node states, the digit widths, the Hero
// bar and the recommended gun's text id.
#include "game/menu/map/StageMapRules.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// Chapter n covers levels 11(n - 1) + 1 to 11n. The cases sit on both sides of a border: 11 still
// belongs to chapter 1 and 12 starts chapter 2. Progress 0 gives chapter 0, not 1, and 500 gives
// 46 because chapter 45 ends at 495.
TEST(StageMapRules, ChaptersHoldElevenLevels) {
    const struct {
        int progress, chapter;
    } cases[] = {{0, 0}, {1, 1}, {11, 1}, {12, 2}, {22, 2}, {23, 3}, {500, 46}};
    for (const auto& c : cases) EXPECT_EQ(stagemap::chapterOf(c.progress), c.chapter) << c.progress;
    EXPECT_EQ(stagemap::firstLevelOf(2), 12);
    EXPECT_EQ(stagemap::lastLevelOf(2), 22);
    EXPECT_EQ(stagemap::firstLevelOf(46), 496);  // the cap's chapter reaches 506, past the table
}

TEST(StageMapRules, ArrowsFollowTheShownAndTheOpenChapter) {
    const struct {
        int section, maxSection;
        // Each arrow has three outcomes. Comparing optionals keeps an empty answer apart from
        // false, so a rule that returned false for an unreachable pair would fail here.
        std::optional<bool> left, right;
    } cases[] = {
        {2, 2, true, false},                      // at the last open chapter: only back
        {2, 5, true, true},
        {1, 1, false, false},
        {1, 3, false, true},
        {4, 3, std::nullopt, std::nullopt},       // unreachable states leave the arrows alone
        {0, 3, std::nullopt, std::nullopt},
        {1, 0, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        const stagemap::Arrows a = stagemap::arrowsFor(c.section, c.maxSection);
        EXPECT_EQ(a.left, c.left) << c.section << "/" << c.maxSection;
        EXPECT_EQ(a.right, c.right) << c.section << "/" << c.maxSection;
    }
}

// The first argument is the level and the second the progress: below it is cleared, equal is
// current, above is locked. With progress 0, level 1 is therefore locked, not current.
TEST(StageMapRules, NodesAreClearedCurrentOrLocked) {
    using stagemap::NodeState;
    EXPECT_EQ(stagemap::nodeStateOf(5, 12), NodeState::Cleared);
    EXPECT_EQ(stagemap::nodeStateOf(12, 12), NodeState::Current);
    EXPECT_EQ(stagemap::nodeStateOf(13, 12), NodeState::Locked);
    EXPECT_EQ(stagemap::nodeStateOf(1, 0), NodeState::Locked) << "Hero mode compares with 0";
}

// A "1" comes out 36 wide from each width tried. For other digits the rule is a factor and not a
// fixed width: 70 becomes 140, while 72 stays as it is.
TEST(StageMapRules, DigitWidths) {
    EXPECT_FLOAT_EQ(stagemap::digitWidth('1', 72.0f), 36.0f);  // a wide "1" is narrowed
    EXPECT_FLOAT_EQ(stagemap::digitWidth('1', 70.0f), 36.0f);
    EXPECT_FLOAT_EQ(stagemap::digitWidth('1', 36.0f), 36.0f);
    EXPECT_FLOAT_EQ(stagemap::digitWidth('0', 36.0f), 72.0f);  // a narrow other digit is doubled
    EXPECT_FLOAT_EQ(stagemap::digitWidth('0', 70.0f), 140.0f);
    EXPECT_FLOAT_EQ(stagemap::digitWidth('7', 72.0f), 72.0f);
}

// Progress 5 means level 5 is still to be won, so 4 are done. The third argument is the open
// chapter; a lower shown chapter counts all 11 whatever the progress is. Chapter 2 starts at 12,
// and 5 - 12 is clamped to 0.
TEST(StageMapRules, HeroBarCountsTheChaptersWonLevels) {
    EXPECT_EQ(stagemap::heroLevelsWon(5, 1, 1), 4);
    EXPECT_EQ(stagemap::heroText(4), "( 4/11 )");
    EXPECT_EQ(stagemap::heroLevelsWon(5, 1, 2), 11) << "an earlier chapter than the open one is full";
    EXPECT_EQ(stagemap::heroLevelsWon(5, 2, 2), 0) << "never below 0";
}

// The whole string has to be an integer, with a sign allowed. Anything else gives an empty
// optional and not 0, so a gun name cannot be mistaken for an id.
TEST(StageMapRules, TheRecommendedGunIsATextIdOnlyAsAWholeNumber) {
    EXPECT_EQ(stagemap::recommendedGunTextId("212"), 212);
    EXPECT_EQ(stagemap::recommendedGunTextId("-3"), -3);
    EXPECT_EQ(stagemap::recommendedGunTextId("AK47"), std::nullopt);
    EXPECT_EQ(stagemap::recommendedGunTextId(""), std::nullopt) << "matches the pattern, yet no number";
    EXPECT_EQ(stagemap::recommendedGunTextId("1.5"), std::nullopt);
    EXPECT_EQ(stagemap::recommendedGunTextId("."), std::nullopt);
}

}  // namespace
