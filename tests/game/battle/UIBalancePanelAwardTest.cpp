// The results screen's first-time award rule on a record made by hand: which pairs of played and
// saved level grant what, what a taken, lost or late award leaves alone. The gun table is the
// small sample asset (gun i has grade i % 4 + 1); the award rows are the test's own.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/battle/results/UIBalancePanelAward.h"
#include "game/core/data/NewPlayerWaveAward.h"
#include "game/core/save/PlayerInfo.h"
#include "tests/game/core/CoreFixtures.h"

namespace {

using balanceaward::Award;

constexpr int kGun = 6;     // award row 1: a gun of grade 3
constexpr int kBox = 40;    // award row 2
constexpr int kPiece = 17;  // award row 3: an equipment piece

const std::vector<NewPlayerWaveAward> kRows{{1, kGun}, {2, kBox}, {3, kPiece}};

struct AwardCase {
    std::string name;
    int scene;       // the level played
    int wave;        // the saved level after the game-over step
    bool won = true;
    bool taken = false;  // the level's entry was already taken
    bool owned = false;  // the player owns the award gun already
    std::vector<NewPlayerWaveAward> rows = kRows;
    std::optional<Award> award = std::nullopt;  // nothing due, no pop-up
    int awardId = 0;
};

class NewPlayerAwardTest : public coretest::DataTablesTest, public testing::WithParamInterface<AwardCase> {};

TEST_P(NewPlayerAwardTest, GrantsOnlyTheThreePairsOfPlayedAndSavedLevelOnce) {
    const AwardCase& c = GetParam();
    PlayerInfo p;
    p.wave = c.wave;
    p._newWaveAwareds = {{1, false}, {2, false}, {3, false}};
    p._newWaveAwareds[static_cast<std::size_t>(c.scene - 1) % 3].IsGet = c.taken;
    p.weaponDatas = {ClassEnum::WeaponData(13, 1, 2), ClassEnum::WeaponData(14, 1, 3)};
    if (c.owned) p.weaponDatas.push_back(ClassEnum::WeaponData(kGun, 7, 3));
    p.GridList = {kPiece + 1, 0, 0};
    p.GridLevelList = {2, 0, 0};
    const PlayerInfo before = p;
    const auto taken = [](const PlayerInfo& r) {
        std::vector<bool> flags;
        for (const ClassEnum::NewWaveAwared& e : r._newWaveAwareds) flags.push_back(e.IsGet);
        return flags;
    };

    const std::optional<balanceaward::Grant> grant = balanceaward::grantNewPlayerAward(p, c.scene, c.won, c.rows);

    ASSERT_EQ(grant.has_value(), c.award.has_value());
    if (!grant) {  // nothing due leaves the record alone
        EXPECT_EQ(taken(p), taken(before));
        EXPECT_EQ(p.weaponDatas.size(), before.weaponDatas.size());
        EXPECT_EQ(p.GridList, before.GridList);
        return;
    }
    EXPECT_EQ(grant->award, *c.award);
    EXPECT_EQ(grant->awardId, c.awardId);
    const auto entry = [&](int id) {
        for (const ClassEnum::NewWaveAwared& e : p._newWaveAwareds)
            if (e.ID == id) return e.IsGet;
        return false;
    };
    for (int id = 1; id <= 3; ++id)
        EXPECT_EQ(entry(id), id == c.scene) << "only the level's entry is taken, with or without an award";

    const bool newGun = *c.award == Award::Gun && !c.owned;
    ASSERT_EQ(p.weaponDatas.size(), before.weaponDatas.size() + (newGun ? 1 : 0));
    if (newGun) {
        const ClassEnum::WeaponData& added = p.weaponDatas.back();
        EXPECT_EQ(added.id, kGun);
        EXPECT_EQ(added.lv, 2);
        EXPECT_EQ(added.count, 15);
        EXPECT_EQ(added.grade, 3) << "the grade of its gun row";
    }
    if (*c.award == Award::Equip) {
        EXPECT_EQ(p.GridList, (std::vector<int>{kPiece + 1, kPiece, 0})) << "into the first empty bag slot";
        EXPECT_EQ(p.GridLevelList, (std::vector<int>{2, 1, 0}));
    } else {
        EXPECT_EQ(p.GridList, before.GridList);
    }
}

INSTANTIATE_TEST_SUITE_P(
    UIBalancePanelAward, NewPlayerAwardTest,
    testing::Values(
        AwardCase{.name = "FirstLevelGivesTheGun", .scene = 1, .wave = 2, .award = Award::Gun, .awardId = kGun},
        AwardCase{.name = "AnOwnedGunIsNotGivenTwice", .scene = 1, .wave = 2, .owned = true, .award = Award::Gun,
                  .awardId = kGun},
        AwardCase{.name = "SecondLevelNamesTheBoxOnly", .scene = 2, .wave = 3, .award = Award::Box, .awardId = kBox},
        AwardCase{.name = "ThirdLevelPutsThePieceInTheBag", .scene = 3, .wave = 4, .award = Award::Equip,
                  .awardId = kPiece},
        // A level replayed below the saved level, or an award row missing: the pop-up, no award.
        AwardCase{.name = "ReplayedFirstLevelShowsNoAward", .scene = 1, .wave = 3, .award = Award::None},
        AwardCase{.name = "MissingRowShowsNoAward", .scene = 3, .wave = 4, .rows = {{1, kGun}, {2, kBox}},
                  .award = Award::None},
        AwardCase{.name = "ALostBattleGivesNothing", .scene = 1, .wave = 2, .won = false},
        AwardCase{.name = "ATakenAwardGivesNothing", .scene = 2, .wave = 3, .taken = true},
        AwardCase{.name = "ASavedLevelAboveFourGivesNothing", .scene = 3, .wave = 5},
        AwardCase{.name = "ALevelWithoutAnEntryGivesNothing", .scene = 4, .wave = 4}),
    [](const auto& info) { return info.param.name; });

}  // namespace
