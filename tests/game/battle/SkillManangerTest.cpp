// The Hero run and its skills: a new run's record, granting and stacking, each skill's effect per
// stack, the instant-kill timer, and the rows a skill is made from.

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Log.h"
#include "game/battle/hero/SkillEffects.h"
#include "game/battle/hero/SkillMananger.h"
#include "game/core/data/Data.h"

namespace {

using Skill::SkillMananger;

// Each test works on static state: the skill table in Data and the run held by SkillMananger. The
// fixture swaps in its own rows and starts a run, then clears the run and puts the saved table
// back, so later tests see neither.
class SkillManangerTest : public testing::Test {
protected:
    void SetUp() override {
        saved = Data::skillDatas();
        Data::skillDatas({row(SkillType::Hp, "20"), row(SkillType::AddHp, "10"), row(SkillType::AddDamage, "15"),
                          row(SkillType::Gold, "50"), row(SkillType::Bullet, "4"), row(SkillType::Dodge, "15"),
                          row(SkillType::Seckill, "30|2")});
        SkillMananger::OnEnable();
        // This pointer belongs to the run just started. A test that calls OnEnable again must ask
        // GetHero again, as the heal test does.
        run = SkillMananger::GetHero();
    }
    void TearDown() override {
        SkillMananger::Clear();
        Data::skillDatas(saved);
    }
    // Number stays text because its layout depends on the skill: one amount for most, two split by
    // a bar for Seckill.
    static SkillData row(SkillType type, const char* number) {
        SkillData r;
        r.Type = type;
        r.Number = number;
        r.Probability = "30+10+5";
        return r;
    }
    std::vector<SkillData> saved;
    ClassEnum::HeroData* run = nullptr;
};

TEST_F(SkillManangerTest, ANewRunHasAHundredHitPointsThreeMagazinesAndNoSkills) {
    ASSERT_NE(run, nullptr);
    EXPECT_FLOAT_EQ(run->hp, 100.0f);
    EXPECT_FLOAT_EQ(run->maxhp, 100.0f);
    EXPECT_FLOAT_EQ(run->CurrentHp, 100.0f);
    EXPECT_EQ(run->bulletcount, 3);
    EXPECT_FLOAT_EQ(run->WeaponBulletCount, 0.0f);
    SkillMananger::AddState(SkillType::Bullet);
    SkillMananger::AddState(SkillType::Dodge);
    // Set away from zero so that the reset by the next OnEnable can be seen.
    run->WeaponBulletCount = 12.0f;
    SkillMananger::OnEnable();  // the next run starts afresh
    EXPECT_EQ(SkillMananger::GetHero()->bulletcount, 3);
    EXPECT_FLOAT_EQ(SkillMananger::GetHero()->WeaponBulletCount, 0.0f);
    EXPECT_TRUE(SkillMananger::GetskillObjs().empty());
}

TEST_F(SkillManangerTest, HealAddsItsShareOfTheMaximumPerStackAtEachPick) {
    SkillMananger::AddState(SkillType::Hp);  // full hit points: nothing to heal
    EXPECT_FLOAT_EQ(run->CurrentHp, 100.0f);
    run->CurrentHp = 50.0f;
    // Starting over drops the stack gained at full hit points. Otherwise the next pick would
    // already count as the second and heal 40 instead of 20.
    SkillMananger::OnEnable();
    run = SkillMananger::GetHero();
    run->CurrentHp = 50.0f;
    SkillMananger::AddState(SkillType::Hp);
    EXPECT_FLOAT_EQ(run->CurrentHp, 70.0f);
    run->CurrentHp = 50.0f;
    SkillMananger::AddState(SkillType::Hp);  // two stacks heal 40
    EXPECT_FLOAT_EQ(run->CurrentHp, 90.0f);
    // The third stack would heal 60, and 90 + 60 is cut to the maximum of 100. The pick still
    // counts as a stack.
    SkillMananger::AddState(SkillType::Hp);  // never above the maximum
    EXPECT_FLOAT_EQ(run->CurrentHp, 100.0f);
    EXPECT_EQ(SkillMananger::GetskillObjs().size(), 1u);
    EXPECT_EQ(SkillMananger::GetSkillobj(SkillType::Hp)->GetCount(), 3);
}

TEST_F(SkillManangerTest, AddHpTwiceGives110Then120WithFullHitPoints) {
    run->CurrentHp = 40.0f;
    SkillMananger::AddState(SkillType::AddHp);
    EXPECT_FLOAT_EQ(run->maxhp, 110.0f);
    EXPECT_FLOAT_EQ(run->CurrentHp, 110.0f);
    run->CurrentHp = 40.0f;
    // The share is taken from the base of 100, not from the raised maximum: 100 + 2 * 10 gives
    // 120, where compounding would give 121.
    SkillMananger::AddState(SkillType::AddHp);
    EXPECT_FLOAT_EQ(run->maxhp, 120.0f);
    EXPECT_FLOAT_EQ(run->CurrentHp, 120.0f);
    EXPECT_FLOAT_EQ(run->hp, 100.0f);  // the base stays
}

TEST_F(SkillManangerTest, BulletAddsFourMagazinesAPickAndNoStack) {
    const Skill::SkillBasic* bullet = SkillMananger::AddState(SkillType::Bullet);
    SkillMananger::AddState(SkillType::Bullet);
    EXPECT_EQ(run->bulletcount, 3 + 8);
    // The pointer from the first pick is read after the second. Its count stays 0 because the
    // magazines go straight into the run.
    EXPECT_EQ(bullet->GetCount(), 0);
}

TEST_F(SkillManangerTest, GoldMarksTheRunAndStacks) {
    SkillMananger::AddState(SkillType::Gold);
    SkillMananger::AddState(SkillType::Gold);
    // Gold is a mark, so it stays 1 after two picks; only the skill's count shows how often it was
    // taken.
    EXPECT_FLOAT_EQ(run->Gold, 1.0f);
    EXPECT_EQ(SkillMananger::GetSkillobj(SkillType::Gold)->GetCount(), 2);
}

TEST_F(SkillManangerTest, DodgeAndTheInstantKillTakeEffectAtTheLevelStartOnly) {
    SkillMananger::AddState(SkillType::Dodge);
    EXPECT_FLOAT_EQ(run->Dodge, 0.0f);  // not before the level starts
    SkillMananger::InfoData();
    // The row's 15 becomes 1.5 per stack.
    EXPECT_FLOAT_EQ(run->Dodge, 1.5f);
    SkillMananger::AddState(SkillType::Dodge);
    SkillMananger::InfoData();
    EXPECT_FLOAT_EQ(run->Dodge, 3.0f);
}

struct IntervalCase {
    int stacks;
    float seconds;
};

class SeckillIntervalTest : public SkillManangerTest, public testing::WithParamInterface<IntervalCase> {};

// With the row "30|2" the interval is 30 - 6 * (stacks - 1): five stacks leave 6, six leave 0, and
// seven would give -6 but are held at 0.
TEST_P(SeckillIntervalTest, EachStackShortensTheIntervalBySixSecondsNeverBelowZero) {
    for (int i = 0; i < GetParam().stacks; ++i) SkillMananger::AddState(SkillType::Seckill);
    SkillMananger::InfoData();
    // GetSkillobj hands out the base type, while m_Time is read through SkillSeckill. The cast
    // gives null if the skill is absent or of another type.
    auto* kill = dynamic_cast<Skill::SkillSeckill*>(SkillMananger::GetSkillobj(SkillType::Seckill));
    ASSERT_NE(kill, nullptr);
    EXPECT_FLOAT_EQ(kill->m_Time, GetParam().seconds);
}

INSTANTIATE_TEST_SUITE_P(Stacks, SeckillIntervalTest,
                         testing::Values(IntervalCase{1, 30.0f}, IntervalCase{2, 24.0f}, IntervalCase{5, 6.0f},
                                         IntervalCase{6, 0.0f}, IntervalCase{7, 0.0f}),
                         [](const auto& info) { return std::to_string(info.param.stacks) + "Stacks"; });

TEST_F(SkillManangerTest, TheInstantKillIsReadyOnceItsIntervalHasPassedAndThenWaitsAgain) {
    SkillMananger::AddState(SkillType::Seckill);
    SkillMananger::InfoData();
    Skill::SkillBasic* kill = SkillMananger::GetSkillobj(SkillType::Seckill);
    for (int i = 0; i < 1499; ++i) SkillMananger::OnUpdate(0.02f);  // 29.98 s
    EXPECT_FALSE(kill->OnExit());
    // The slightly longer step brings the sum to 30.001 s, so rounding in the 1500 added steps
    // can't decide the result.
    SkillMananger::OnUpdate(0.021f);
    EXPECT_TRUE(kill->OnExit());
    // A true answer uses up the elapsed time, so asking has a side effect. The false answer before
    // it did not: one more step was enough.
    EXPECT_FALSE(kill->OnExit());  // the wait starts over
    // At zero seconds (six stacks) every hit is one.
    for (int i = 0; i < 5; ++i) SkillMananger::AddState(SkillType::Seckill);
    // The five new stacks reach the interval only through this call. At zero, OnExit answers true
    // twice with no update in between.
    SkillMananger::InfoData();
    EXPECT_TRUE(kill->OnExit());
    EXPECT_TRUE(kill->OnExit());
}

TEST_F(SkillManangerTest, AnIdOutsideTheSevenOrAMissingRowGrantsNothing) {
    EXPECT_EQ(SkillMananger::AddState(static_cast<SkillType>(99999)), nullptr);
    EXPECT_EQ(SkillMananger::AddState(static_cast<SkillType>(100007)), nullptr);
    // The table is replaced after the run began and still decides the pick, so AddState finds the
    // row at the time of the call.
    Data::skillDatas({row(SkillType::Hp, "20")});
    engine::LogCapture log;
    EXPECT_EQ(SkillMananger::AddState(SkillType::Seckill), nullptr);
    EXPECT_EQ(log.count("no row of Seckill"), 1);
    EXPECT_TRUE(SkillMananger::GetskillObjs().empty());
}

TEST_F(SkillManangerTest, AmountsThatAreNotWholeNumbersAreLoggedAndCountAsZero) {
    engine::LogCapture log;
    EXPECT_EQ(Skill::parseSkillNumbers("30|2", '|', SkillType::Seckill), (std::vector<int>{30, 2}));
    EXPECT_EQ(Skill::parseSkillNumbers("10+5+5", '+', SkillType::Seckill), (std::vector<int>{10, 5, 5}));
    EXPECT_EQ(log.lines.size(), 0u);
    EXPECT_EQ(Skill::parseSkillNumbers("30|x", '|', SkillType::Seckill), (std::vector<int>{30, 0}));
    // Empty text gives one zero rather than an empty list, and it is logged like "30|x". The
    // capture spans the whole test, hence the count of 2 below.
    EXPECT_EQ(Skill::parseSkillNumbers("", '|', SkillType::Hp), (std::vector<int>{0}));
    EXPECT_EQ(log.count("is not a whole number"), 2);
    // An instant kill whose row holds one amount: the missing one counts as 0, with a line.
    Data::skillDatas({row(SkillType::Seckill, "30")});
    SkillMananger::AddState(SkillType::Seckill);
    SkillMananger::AddState(SkillType::Seckill);
    SkillMananger::InfoData();
    // With the second amount taken as 0, the second stack shortens nothing and the interval stays
    // at 30.
    EXPECT_FLOAT_EQ(dynamic_cast<Skill::SkillSeckill*>(SkillMananger::GetSkillobj(SkillType::Seckill))->m_Time, 30.0f);
    EXPECT_GE(log.count("has no amount 2"), 1);
}

}  // namespace
