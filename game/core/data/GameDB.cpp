/*
 * Pairs JSON keys with struct members, so that the data asset can be read into typed rows. The
 * description of the whole asset names the tables, and the row type of each struct table has its
 * own description, so reading can go from the outer object down to single values. Each function
 * builds its list in a local static on the first call, which C++ makes thread-safe, and later
 * calls return the same object. Being built on first use, the lists do not depend on
 * initialisation order between source files.
 */
#include "game/core/data/GameDB.h"

// The outermost description. The two text tables hold plain strings; the other 23 hold row
// structs, and each of those row types has its specialisation further down.
const RecordFields<GameDB>& RecordDescription<GameDB>::fields() {
    // The whole chain is one initialiser, so the const list is complete before a caller can see
    // it. A table added to GameDB needs an entry here too; without one nothing ties its key to the
    // vector, which stays empty.
    static const RecordFields<GameDB> list = RecordFields<GameDB>()
        .field("strTableCN", &GameDB::strTableCN)
        .field("strTableEN", &GameDB::strTableEN)
        .field("gunData", &GameDB::gunData)
        .field("npcNames", &GameDB::npcNames)
        .field("aniDatas", &GameDB::aniDatas)
        .field("sceneDatas", &GameDB::sceneDatas)
        .field("missionDatas", &GameDB::missionDatas)
        .field("signInDatas", &GameDB::signInDatas)
        .field("prizeDatas", &GameDB::prizeDatas)
        .field("armorDatas", &GameDB::armorDatas)
        .field("diffDatas", &GameDB::diffDatas)
        .field("offlineDatas", &GameDB::offlineDatas)
        .field("particleDatas", &GameDB::particleDatas)
        .field("talentDatas", &GameDB::talentDatas)
        .field("equipDatas", &GameDB::equipDatas)
        .field("skillDatas", &GameDB::skillDatas)
        .field("boxDatas", &GameDB::boxDatas)
        .field("newBehaviourScripts", &GameDB::newBehaviourScripts)
        .field("noviceGuideDatas", &GameDB::noviceGuideDatas)
        .field("iOSEvntDatas", &GameDB::iOSEvntDatas)
        .field("androidEvntDatas", &GameDB::androidEvntDatas)
        .field("eventDatas", &GameDB::eventDatas)
        .field("purchasers", &GameDB::purchasers)
        .field("iPDatas", &GameDB::iPDatas)
        .field("itemDatas", &GameDB::itemDatas);
    // The reference is to a static object, so it stays valid after the call and costs no copy.
    return list;
}

// gunType and gunProp are enumerations, numbered separately from the same start: 100003 is AK47 as
// a gunType but shotgun as a gunProp, so the two pairings must not be crossed.
const RecordFields<GunData>& RecordDescription<GunData>::fields() {
    // The quoted keys are matched with the asset's text, odd spellings such as remineBullet
    // included. Renaming a member in C++ must leave its string alone, or the value falls back to
    // its default.
    static const RecordFields<GunData> list = RecordFields<GunData>()
        .field("ID", &GunData::ID)
        .field("gunType", &GunData::gunType)
        .field("gunProp", &GunData::gunProp)
        .field("HeroesName", &GunData::HeroesName)
        .field("Damage", &GunData::Damage)
        .field("Interval", &GunData::Interval)
        .field("BulletCount", &GunData::BulletCount)
        .field("remineBullet", &GunData::remineBullet)
        .field("FirePointNum", &GunData::FirePointNum)
        .field("Hand", &GunData::Hand)
        .field("Dps", &GunData::Dps)
        .field("Number", &GunData::Number)
        .field("DamageAdd", &GunData::DamageAdd)
        .field("BulletAdd", &GunData::BulletAdd)
        .field("MoneyAdd", &GunData::MoneyAdd)
        .field("Money", &GunData::Money)
        .field("Unlock", &GunData::Unlock)
        .field("DamageMoney", &GunData::DamageMoney)
        .field("DamageMoneyAdd", &GunData::DamageMoneyAdd)
        .field("ReloadTime", &GunData::ReloadTime)
        .field("Grade", &GunData::Grade);
    return list;
}

// Scene and Hp are the two members DataRowRepair uses afterwards: Scene identifies the row in its
// warning, and an Hp that is not above 0 is replaced.
const RecordFields<SceneData>& RecordDescription<SceneData>::fields() {
    // SceneType, Type and GameType are three separate keys with similar names, each going to the
    // member of the same name.
    static const RecordFields<SceneData> list = RecordFields<SceneData>()
        .field("Scene", &SceneData::Scene)
        .field("elude", &SceneData::elude)
        .field("SceneName", &SceneData::SceneName)
        .field("Gold", &SceneData::Gold)
        .field("Diamond", &SceneData::Diamond)
        .field("Hp", &SceneData::Hp)
        .field("Attack", &SceneData::Attack)
        .field("SnipeCount", &SceneData::SnipeCount)
        .field("GrenadeProbability", &SceneData::GrenadeProbability)
        .field("DunPai", &SceneData::DunPai)
        .field("HuoJianPao", &SceneData::HuoJianPao)
        .field("UAV", &SceneData::UAV)
        .field("SceneDesA", &SceneData::SceneDesA)
        .field("SceneDesB", &SceneData::SceneDesB)
        .field("SceneType", &SceneData::SceneType)
        .field("Type", &SceneData::Type)
        .field("GameType", &SceneData::GameType)
        .field("WaveTime", &SceneData::WaveTime)
        .field("RecommendGUN", &SceneData::RecommendGUN)
        .field("RecommendATK", &SceneData::RecommendATK)
        .field("WaveID", &SceneData::WaveID);
    return list;
}

// English and Chinese are members of the mission row itself, apart from the asset's strTableEN and
// strTableCN lists.
const RecordFields<MissionData>& RecordDescription<MissionData>::fields() {
    static const RecordFields<MissionData> list = RecordFields<MissionData>()
        .field("ID", &MissionData::ID)
        .field("Content", &MissionData::Content)
        .field("Target", &MissionData::Target)
        .field("English", &MissionData::English)
        .field("Chinese", &MissionData::Chinese)
        .field("AwardNum", &MissionData::AwardNum)
        .field("AwardType", &MissionData::AwardType)
        .field("Title", &MissionData::Title);
    return list;
}

// Type and Num appear in PrizeData as well. The member pointers belong to one struct, so equal
// keys in different descriptions do not clash.
const RecordFields<SignInData>& RecordDescription<SignInData>::fields() {
    static const RecordFields<SignInData> list = RecordFields<SignInData>()
        .field("ID", &SignInData::ID)
        .field("Type", &SignInData::Type)
        .field("Num", &SignInData::Num);
    return list;
}

// Has the three keys of SignInData plus Ro, yet needs a full list of its own, because nothing is
// shared between descriptions.
const RecordFields<PrizeData>& RecordDescription<PrizeData>::fields() {
    static const RecordFields<PrizeData> list = RecordFields<PrizeData>()
        .field("ID", &PrizeData::ID)
        .field("Type", &PrizeData::Type)
        .field("Num", &PrizeData::Num)
        .field("Ro", &PrizeData::Ro);
    return list;
}

// The Hp here belongs to ArmorData. DataRowRepair checks the Hp of level rows and leaves this one
// as read.
const RecordFields<ArmorData>& RecordDescription<ArmorData>::fields() {
    static const RecordFields<ArmorData> list = RecordFields<ArmorData>()
        .field("ID", &ArmorData::ID)
        .field("ArmorType", &ArmorData::ArmorType)
        .field("ArmorName", &ArmorData::ArmorName)
        .field("Hp", &ArmorData::Hp)
        .field("Percentage", &ArmorData::Percentage)
        .field("icon", &ArmorData::icon)
        .field("Upgrade", &ArmorData::Upgrade)
        .field("PriceAdd", &ArmorData::PriceAdd);
    return list;
}

// Six of the seven members are floats, so a key paired with the wrong one of them still compiles.
// Compare string and member by eye when editing.
const RecordFields<DiffData>& RecordDescription<DiffData>::fields() {
    static const RecordFields<DiffData> list = RecordFields<DiffData>()
        .field("ID", &DiffData::ID)
        .field("Init", &DiffData::Init)
        .field("Add", &DiffData::Add)
        .field("Reduce", &DiffData::Reduce)
        .field("ALimit", &DiffData::ALimit)
        .field("RLimit", &DiffData::RLimit)
        .field("LevelUpReduce", &DiffData::LevelUpReduce);
    return list;
}

// The smallest kind of description, one ID and one value; a row lacking Income keeps the struct's
// default.
const RecordFields<OfflineData>& RecordDescription<OfflineData>::fields() {
    static const RecordFields<OfflineData> list = RecordFields<OfflineData>()
        .field("ID", &OfflineData::ID)
        .field("Income", &OfflineData::Income);
    return list;
}

// Describes the rows held under the asset key particleDatas; the keys here are looked up inside
// one row object, not in the asset's outer object.
const RecordFields<ParticleData>& RecordDescription<ParticleData>::fields() {
    static const RecordFields<ParticleData> list = RecordFields<ParticleData>()
        .field("ID", &ParticleData::ID)
        .field("Name", &ParticleData::Name)
        .field("Type", &ParticleData::Type)
        .field("Target", &ParticleData::Target)
        .field("Power", &ParticleData::Power);
    return list;
}

// Add, Money and AddMoney are distinct keys; AddMoney is not a combination of the other two.
const RecordFields<TalentData>& RecordDescription<TalentData>::fields() {
    static const RecordFields<TalentData> list = RecordFields<TalentData>()
        .field("ID", &TalentData::ID)
        .field("Name", &TalentData::Name)
        .field("Type", &TalentData::Type)
        .field("Add", &TalentData::Add)
        .field("Money", &TalentData::Money)
        .field("AddMoney", &TalentData::AddMoney)
        .field("LevelLimit", &TalentData::LevelLimit);
    return list;
}

// Bei and Max are listed although the struct marks them as not read, which keeps the description
// in step with the asset's keys.
const RecordFields<EquipData>& RecordDescription<EquipData>::fields() {
    static const RecordFields<EquipData> list = RecordFields<EquipData>()
        .field("ID", &EquipData::ID)
        .field("EquipName", &EquipData::EquipName)
        .field("Bei", &EquipData::Bei)
        .field("Add", &EquipData::Add)
        .field("Max", &EquipData::Max)
        .field("Rate", &EquipData::Rate);
    return list;
}

// Des and des differ only in the case of one letter and fill two different members, so keys must
// be compared case-sensitively and neither entry is a duplicate.
const RecordFields<SkillData>& RecordDescription<SkillData>::fields() {
    static const RecordFields<SkillData> list = RecordFields<SkillData>()
        .field("ID", &SkillData::ID)
        .field("Type", &SkillData::Type)
        .field("Probability", &SkillData::Probability)
        .field("Number", &SkillData::Number)
        .field("Des", &SkillData::Des)
        .field("des", &SkillData::des);
    return list;
}

// Probability and Boxprobability are two members; the second has a lower-case p in the middle, and
// its key must keep it.
const RecordFields<BoxData>& RecordDescription<BoxData>::fields() {
    static const RecordFields<BoxData> list = RecordFields<BoxData>()
        .field("ID", &BoxData::ID)
        .field("des", &BoxData::des)
        .field("Probability", &BoxData::Probability)
        .field("Machinery", &BoxData::Machinery)
        .field("Equip", &BoxData::Equip)
        .field("Diamond", &BoxData::Diamond)
        .field("RewardCount", &BoxData::RewardCount)
        .field("OpenTime", &BoxData::OpenTime)
        .field("AccelerationTime", &BoxData::AccelerationTime)
        .field("DiamondOpenCount", &BoxData::DiamondOpenCount)
        .field("Boxprobability", &BoxData::Boxprobability);
    return list;
}

// These rows sit under the asset key newBehaviourScripts, which does not resemble the type's name.
const RecordFields<NewPlayerWaveAward>& RecordDescription<NewPlayerWaveAward>::fields() {
    static const RecordFields<NewPlayerWaveAward> list = RecordFields<NewPlayerWaveAward>()
        .field("ID", &NewPlayerWaveAward::ID)
        .field("AwardID", &NewPlayerWaveAward::AwardID);
    return list;
}

// The key is AwaredID here but AwardID in NewPlayerWaveAward. Each spelling belongs to its own
// struct, so lines cannot be copied between the two.
const RecordFields<NoviceGuideData>& RecordDescription<NoviceGuideData>::fields() {
    static const RecordFields<NoviceGuideData> list = RecordFields<NoviceGuideData>()
        .field("ID", &NoviceGuideData::ID)
        .field("NoviceType", &NoviceGuideData::NoviceType)
        .field("IsNext", &NoviceGuideData::IsNext)
        .field("AwaredID", &NoviceGuideData::AwaredID)
        .field("Des", &NoviceGuideData::Des)
        .field("Tag", &NoviceGuideData::Tag)
        .field("NovDes", &NoviceGuideData::NovDes);
    return list;
}

// EventName is an AdjustEventType, not text, while ToKen and Des are strings.
const RecordFields<EventData>& RecordDescription<EventData>::fields() {
    static const RecordFields<EventData> list = RecordFields<EventData>()
        .field("ToKen", &EventData::ToKen)
        .field("EventName", &EventData::EventName)
        .field("Des", &EventData::Des);
    return list;
}

// Lacks the Des key that EventData has. ToKen keeps its capital K in all three event descriptions.
const RecordFields<AndroidEvntData>& RecordDescription<AndroidEvntData>::fields() {
    static const RecordFields<AndroidEvntData> list = RecordFields<AndroidEvntData>()
        .field("ToKen", &AndroidEvntData::ToKen)
        .field("EventName", &AndroidEvntData::EventName);
    return list;
}

// Same two keys as AndroidEvntData, but the pointers are to members of another struct, so one list
// cannot serve both.
const RecordFields<IOSEvntData>& RecordDescription<IOSEvntData>::fields() {
    static const RecordFields<IOSEvntData> list = RecordFields<IOSEvntData>()
        .field("ToKen", &IOSEvntData::ToKen)
        .field("EventName", &IOSEvntData::EventName);
    return list;
}

// The key is PurchasinType, without a g, matching the member.
const RecordFields<PurchasingData>& RecordDescription<PurchasingData>::fields() {
    static const RecordFields<PurchasingData> list = RecordFields<PurchasingData>()
        .field("Code", &PurchasingData::Code)
        .field("Price", &PurchasingData::Price)
        .field("PurchasinType", &PurchasingData::PurchasinType)
        .field("DiaCount", &PurchasingData::DiaCount)
        .field("SeniorBox", &PurchasingData::SeniorBox)
        .field("GoldCount", &PurchasingData::GoldCount)
        .field("EquipID", &PurchasingData::EquipID)
        .field("GunID", &PurchasingData::GunID);
    return list;
}

// The country keys use lower case with underscores, unlike most keys in this file, and have to be
// kept that way.
const RecordFields<IPData>& RecordDescription<IPData>::fields() {
    static const RecordFields<IPData> list = RecordFields<IPData>()
        .field("CPM0", &IPData::CPM0)
        .field("country_code", &IPData::country_code)
        .field("upper_country_code", &IPData::upper_country_code);
    return list;
}

// ItemName and Name are separate members, as are Des, WeaponDes and EquipDes; a value given under
// one key does not fill another.
const RecordFields<ItemData>& RecordDescription<ItemData>::fields() {
    static const RecordFields<ItemData> list = RecordFields<ItemData>()
        .field("ItemName", &ItemData::ItemName)
        .field("Name", &ItemData::Name)
        .field("RGB", &ItemData::RGB)
        .field("Level", &ItemData::Level)
        .field("Des", &ItemData::Des)
        .field("WeaponDes", &ItemData::WeaponDes)
        .field("EquipDes", &ItemData::EquipDes)
        .field("Type", &ItemData::Type)
        .field("icon", &ItemData::icon);
    return list;
}

// The order of the functions here differs from the order of the tables in GameDB, which has no
// effect, since each is found by its type.
const RecordFields<NpcName>& RecordDescription<NpcName>::fields() {
    static const RecordFields<NpcName> list = RecordFields<NpcName>()
        .field("ID", &NpcName::ID)
        .field("Name", &NpcName::Name);
    return list;
}

// Has no ID key; Name comes first instead. AniRate and Rate are two different values.
const RecordFields<AniData>& RecordDescription<AniData>::fields() {
    static const RecordFields<AniData> list = RecordFields<AniData>()
        .field("Name", &AniData::Name)
        .field("MoveSpeed", &AniData::MoveSpeed)
        .field("AniRate", &AniData::AniRate)
        .field("Rate", &AniData::Rate);
    return list;
}
