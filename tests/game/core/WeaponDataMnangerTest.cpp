#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/core/guns/WeaponDataMnanger.h"
#include "game/core/data/Data.h"
#include "tests/game/core/GameManangerFixture.h"
#include "tests/game/core/RuntimeFixture.h"

namespace {

// One gun row (id 1), equipment rows 1..24 with Add = 10 x kind + tier (so every kind's sum is
// told apart), and gun-fire effect 3 with Power 20.
class WeaponDataMnangerTest : public coretest::RuntimeTest {
protected:
    void SetUp() override {
        coretest::RuntimeTest::SetUp();
        GameDB db = coretest::sampleAsset();
        for (int id = 1; id <= 24; ++id) {
            EquipData e;
            e.ID = id;
            e.Add = static_cast<float>(10 * ((id - 1) / 4) + (id - 1) % 4 + 1);
            db.equipDatas.push_back(e);
        }
        ParticleData effect;
        effect.ID = 3;
        effect.Power = 20;
        db.particleDatas.push_back(effect);
        load(db);
        ::PlayerInfo& p = record();
        p.TalentLevelList.assign(6, 0);
        p.EquipList.assign(6, 0);
        p.EquipLevelList.assign(6, 0);
        p.WeaponLevelBulletList.assign(20, 0);
        p.weaponDatas.clear();
        p.ParticleIndex = 0;
        service = &WeaponDataMnanger::Get(world);
    }
    GunData& gun() { return Data::SetGunData()[0]; }
    WeaponDataMnanger* service = nullptr;
};

struct ClipCase {
    std::string name;
    int bulletCount;
    float bulletAdd;
    int clipLevel, clipTalent;
    int clipPiece, clipPieceLevel;  // one worn clip piece (id 13..16), 0 for none
    int expected;
};
class WeaponDataMnangerClipTest : public WeaponDataMnangerTest, public testing::WithParamInterface<ClipCase> {};

TEST_P(WeaponDataMnangerClipTest, TruncatesTheUpgradeThenTheWholeProduct) {
    const ClipCase& k = GetParam();
    gun().BulletCount = k.bulletCount;
    gun().BulletAdd = k.bulletAdd;
    record().WeaponLevelBulletList[0] = k.clipLevel;
    record().TalentLevelList[2] = k.clipTalent;
    record().EquipList[0] = k.clipPiece;
    record().EquipLevelList[0] = k.clipPieceLevel;
    EXPECT_EQ(service->M_GetGunData(1, false).bulletcount, k.expected);
}

// Clip piece 13 has Add 31, so at level 1 it adds 0.31: 34 x 1.05 = 35.7, x 1.31 = 46.77, 46.
INSTANTIATE_TEST_SUITE_P(WeaponDataMnanger, WeaponDataMnangerClipTest,
                         testing::Values(ClipCase{"Plain", 30, 1.5f, 0, 0, 0, 0, 30},
                                         ClipCase{"UpgradeTruncated", 30, 1.5f, 3, 0, 0, 0, 34},
                                         ClipCase{"TalentTruncated", 30, 1.5f, 3, 5, 0, 0, 35},
                                         ClipCase{"PieceOfThirtyOnePercentAtLevelOne", 30, 1.5f, 3, 5, 13, 1, 46}),
                         [](const auto& info) { return info.param.name; });

TEST_F(WeaponDataMnangerTest, WorkedClipExampleTruncatesTwiceTo39) {
    gun().BulletCount = 30;
    gun().BulletAdd = 1.5f;
    record().WeaponLevelBulletList[0] = 3;
    record().TalentLevelList[2] = 5;
    Data::GetEquipData(14)->Add = 1.0f;
    record().EquipList[2] = 14;
    record().EquipLevelList[2] = 10;  // 1 x 10 / 100 = 0.1
    EXPECT_EQ(service->M_GetGunData(1, false).bulletcount, 39);
    EXPECT_FLOAT_EQ(service->GetbulletEquipAdd(), 0.1f);
}

TEST_F(WeaponDataMnangerTest, WorkedDamageExampleAppliesEachFactorInTurn) {
    gun().Interval = 0.1f;
    gun().ReloadTime = 2.0f;
    gun().Dps = 50.0f;
    gun().DamageAdd = 1.0f;
    gun().BulletCount = 30;
    gun().BulletAdd = 0.0f;
    gun().Damage = 999.0f;  // takes no part
    EXPECT_NEAR(service->M_GetGunData(1, false).damage, 58.333f, 1e-3);  // not owned: level 50
    record().TalentLevelList[3] = 10;
    EXPECT_NEAR(service->M_GetGunData(1, false).damage, 64.167f, 1e-3);
    record().ParticleIndex = 3;
    EXPECT_NEAR(service->M_GetGunData(1, false).damage, 77.0f, 1e-3);
    Data::GetEquipData(5)->Add = 25.0f;
    record().EquipList[4] = 5;
    record().EquipLevelList[4] = 2;  // 25 x 2 / 100 = 0.5
    EXPECT_NEAR(service->M_GetGunData(1, false).damage, 115.5f, 1e-3);
}

TEST_F(WeaponDataMnangerTest, AnOwnedGunUsesItsLevelUnlessAskedForAsATryOut) {
    gun().Interval = 0.1f;
    gun().ReloadTime = 2.0f;
    gun().Dps = 50.0f;
    gun().DamageAdd = 1.0f;
    gun().BulletCount = 30;
    record().weaponDatas = {ClassEnum::WeaponData(1, 10, 1)};
    EXPECT_NEAR(service->M_GetGunData(1, false).damage, 8.333f + 10.0f, 1e-3);
    EXPECT_NEAR(service->M_GetGunData(1, true).damage, 8.333f + 50.0f, 1e-3);
}

TEST_F(WeaponDataMnangerTest, SumsAddPiecesOfOneKindAndIgnoreTheKindsOfOtherKeepers) {
    // two damage pieces, one crit piece, and one each of hp, gold and dodge
    record().EquipList = {5, 6, 9, 1, 17, 21};
    record().EquipLevelList = {10, 20, 10, 50, 50, 50};
    engine::LogCapture log;
    service->M_GetGunData(1, false);
    EXPECT_FLOAT_EQ(service->GetdamageEquipAdd(), 11.0f * 10 / 100 + 12.0f * 20 / 100);
    EXPECT_FLOAT_EQ(service->GetcritEquipAdd(), 21.0f * 10 / 100);
    EXPECT_FLOAT_EQ(service->GetbulletEquipAdd(), 0.0f);
    EXPECT_FLOAT_EQ(service->GetParAddPower(), 0.0f);  // ParticleIndex 0: no lookup
    EXPECT_TRUE(log.contains("伤害增加"));
    EXPECT_TRUE(log.contains("暴击增加"));
    EXPECT_FALSE(log.contains("子弹增加"));
    // each request recomputes: taking the pieces off shows at once
    record().EquipList.assign(6, 0);
    service->M_GetGunData(1, false);
    EXPECT_FLOAT_EQ(service->GetdamageEquipAdd(), 0.0f);
    EXPECT_FLOAT_EQ(service->GetcritEquipAdd(), 0.0f);
    // the shared rule gives every kind's sum
    record().EquipList = {1, 2, 17, 21, 0, 0};
    record().EquipLevelList = {10, 10, 10, 10, 0, 0};
    EXPECT_FLOAT_EQ(WeaponDataMnanger::EquipSum(record(), 0), 0.1f + 0.2f);
    EXPECT_FLOAT_EQ(WeaponDataMnanger::EquipSum(record(), 4), 4.1f);
    EXPECT_FLOAT_EQ(WeaponDataMnanger::EquipSum(record(), 5), 5.1f);
}

TEST_F(WeaponDataMnangerTest, AnUnknownGunGivesAOneBulletClipWithOneLine) {
    engine::LogCapture log;
    const auto stats = service->M_GetGunData(99, false);
    EXPECT_EQ(stats.bulletcount, 1);
    EXPECT_FLOAT_EQ(stats.damage, 0.0f);
    EXPECT_TRUE(log.contains("no usable gun row 99"));
}

// The service lives for the whole run; the store may not. Once it is made again, a request reads
// the new record (its clip talent), never the one taken when the service started.
TEST_F(WeaponDataMnangerTest, AStoreMadeAgainIsTheOneARequestReads) {
    frame();  // started: the record is taken
    EXPECT_EQ(service->_PlayerInfo, &record());
    store_->ManualSave();
    ::PlayerInfo& fresh = remakeStore();
    fresh.TalentLevelList[2] = 50;  // clip +50 %
    fresh.HandA = 1;
    EXPECT_EQ(service->M_GetGunData(1, false).bulletcount, 45);
    EXPECT_EQ(service->_PlayerInfo, &fresh) << "the field follows the store of the call";
    EXPECT_NE(service->GetWepaonId(), 0) << "the offer is paired with the new record's main gun";
}

TEST_F(WeaponDataMnangerTest, IsOneServiceKeptAcrossSceneChanges) {
    engine::SceneDocument next{"Next", engine::Json::parse(R"({"objects": []})")};
    world.replaceScene(next);
    frame();
    EXPECT_EQ(&WeaponDataMnanger::Get(world), service);
    EXPECT_EQ(service->object().name(), "WeaponDataMnanger");
}

// The game manager makes the service when it is created, before any frame and before the save.
using WeaponDataMnanger_GameManangerTest = gamemanagertest::GameManangerTest;

TEST_F(WeaponDataMnanger_GameManangerTest, TheGameManagerMakesTheServiceWhenItIsCreated) {
    game = world.createObject("GameMananger")->addComponent<GameMananger>();
    WeaponDataMnanger* made = WeaponDataMnanger::Get();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->object().name(), "WeaponDataMnanger");
    world.step(gamemanagertest::kFrame);
    EXPECT_EQ(made->_PlayerInfo, &store->PlayerInfo());  // taken when it started
}

}  // namespace
