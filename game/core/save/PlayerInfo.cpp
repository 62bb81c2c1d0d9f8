/*
 * Defines how the save record and the smaller record types map to JSON, and the defaults that
 * can't be constants. Each fields() returns a table pairing a JSON key with a member, and the JSON
 * conversions that IOhelper calls work from such tables in both directions. Reading starts from a
 * default-constructed record and replaces the members whose keys are present, so the constructors
 * here decide what an absent key yields. The key strings are therefore the save format, while the
 * member names are free to change.
 */
#include "game/core/save/PlayerInfo.h"

#include "engine/core/Random.h"
#include "engine/core/WallClock.h"

// Each default-constructed RankData draws its own number, so two fresh records can differ, and
// with so few numbers to draw from two can also share a name. The number is not padded: 7 gives
// "player7". A name read from JSON replaces the drawn one.
RankData::RankData() : name("player" + std::to_string(engine::random::range(0, 100))) {}

// A new record carries the local time of its construction as text. When a save is read, a stored
// _StoreBoxDate replaces it; a save without that key ends up with the time of loading, not the
// time it was written.
PlayerInfo::PlayerInfo() : _StoreBoxDate(engine::wallclock::nowLocal().toText()) {}

// Renaming a key loses the value in existing saves: with "gold" changed to "coins", a save holding
// "gold":500 loads the default gold, because the old key is now unknown and the new one is
// missing. Spellings such as "IsTaskBoxReveived" and "mianBoxDates" must stay for the same reason.
// Adding a key is harmless, since older saves just keep the member's default. Changing a member's
// type is not: a stored value of the wrong type is logged and defaulted.
const RecordFields<PlayerInfo>& RecordDescription<PlayerInfo>::fields() {
    // Built on the first call and shared by later ones; C++ makes the initialization of a local
    // static happen once even with several threads. A removed member breaks the build here, but a
    // new member without a row compiles and is silently left out of the save.
    static const RecordFields<PlayerInfo> list = RecordFields<PlayerInfo>()
        .field("wave", &PlayerInfo::wave)
        .field("fighting", &PlayerInfo::fighting)
        .field("gold", &PlayerInfo::gold)
        .field("tili", &PlayerInfo::tili)
        .field("diamond", &PlayerInfo::diamond)
        .field("section", &PlayerInfo::section)
        .field("HandA", &PlayerInfo::HandA)
        .field("HandB", &PlayerInfo::HandB)
        .field("weaponLevel", &PlayerInfo::weaponLevel)
        .field("MusicOpen", &PlayerInfo::MusicOpen)
        .field("SoundOpen", &PlayerInfo::SoundOpen)
        .field("Sensitivity", &PlayerInfo::Sensitivity)
        .field("LastCheckTime", &PlayerInfo::LastCheckTime)
        .field("CheckInTime", &PlayerInfo::CheckInTime)
        .field("_checkInIndex", &PlayerInfo::_checkInIndex)
        .field("WeaponLevelDamageList", &PlayerInfo::WeaponLevelDamageList)
        .field("WeaponLevelBulletList", &PlayerInfo::WeaponLevelBulletList)
        .field("HelmetLevel", &PlayerInfo::HelmetLevel)
        .field("ArmorLevel", &PlayerInfo::ArmorLevel)
        .field("IsTaskBoxReveived", &PlayerInfo::IsTaskBoxReveived)
        .field("CompleteLevelNum", &PlayerInfo::CompleteLevelNum)
        .field("TurnTime", &PlayerInfo::TurnTime)
        .field("HeadShotNum", &PlayerInfo::HeadShotNum)
        .field("UpgradeTime", &PlayerInfo::UpgradeTime)
        .field("NormalNum", &PlayerInfo::NormalNum)
        .field("HardNum", &PlayerInfo::HardNum)
        .field("HeroNum", &PlayerInfo::HeroNum)
        .field("GetOnlineAwardTime", &PlayerInfo::GetOnlineAwardTime)
        .field("OpenBoxTime", &PlayerInfo::OpenBoxTime)
        .field("WatchAdTime", &PlayerInfo::WatchAdTime)
        .field("UpgradeTalent", &PlayerInfo::UpgradeTalent)
        .field("MergeEquip", &PlayerInfo::MergeEquip)
        .field("LastFreshMissionTime", &PlayerInfo::LastFreshMissionTime)
        .field("_StoreBoxDate", &PlayerInfo::_StoreBoxDate)
        .field("MissionComplete", &PlayerInfo::MissionComplete)
        .field("WeaponUnlock", &PlayerInfo::WeaponUnlock)
        .field("RecoverTime", &PlayerInfo::RecoverTime)
        .field("HaveMark", &PlayerInfo::HaveMark)
        .field("DifGold", &PlayerInfo::DifGold)
        .field("FreePrizeTime", &PlayerInfo::FreePrizeTime)
        .field("dateTime", &PlayerInfo::dateTime)
        .field("OfflineLevel", &PlayerInfo::OfflineLevel)
        .field("ParticleIndex", &PlayerInfo::ParticleIndex)
        .field("ParticleUnlock", &PlayerInfo::ParticleUnlock)
        .field("ParticleNowTarget", &PlayerInfo::ParticleNowTarget)
        .field("TalentLevelList", &PlayerInfo::TalentLevelList)
        .field("EquipList", &PlayerInfo::EquipList)
        .field("EquipLevelList", &PlayerInfo::EquipLevelList)
        .field("GridList", &PlayerInfo::GridList)
        .field("GridLevelList", &PlayerInfo::GridLevelList)
        .field("FirstOpenEquip", &PlayerInfo::FirstOpenEquip)
        .field("EquipPanelStep", &PlayerInfo::EquipPanelStep)
        .field("RankData", &PlayerInfo::RankData)
        .field("IsModifyPlayerData", &PlayerInfo::IsModifyPlayerData)
        .field("FirstFailTutorail", &PlayerInfo::FirstFailTutorail)
        .field("weaponDatas", &PlayerInfo::weaponDatas)
        .field("boxDatas", &PlayerInfo::boxDatas)
        .field("mianBoxDates", &PlayerInfo::mianBoxDates)
        .field("herowave", &PlayerInfo::herowave)
        .field("trueWave", &PlayerInfo::trueWave)
        .field("AdGoldTime", &PlayerInfo::AdGoldTime)
        .field("DiamondGoldTime", &PlayerInfo::DiamondGoldTime)
        .field("FreeGoldTime", &PlayerInfo::FreeGoldTime)
        .field("LastSmallBox", &PlayerInfo::LastSmallBox)
        .field("HaveOpenBigBox", &PlayerInfo::HaveOpenBigBox)
        .field("LastFreeDiamond", &PlayerInfo::LastFreeDiamond)
        .field("LastAdDiamondTime", &PlayerInfo::LastAdDiamondTime)
        .field("AdDiamondNum", &PlayerInfo::AdDiamondNum)
        .field("AdSmallBoxNum", &PlayerInfo::AdSmallBoxNum)
        .field("FreeDiamondNum", &PlayerInfo::FreeDiamondNum)
        .field("IsCliksStore", &PlayerInfo::IsCliksStore)
        .field("DailyWin", &PlayerInfo::DailyWin)
        .field("DailyWinWave", &PlayerInfo::DailyWinWave)
        .field("IsGetDeepLink", &PlayerInfo::IsGetDeepLink)
        .field("DeepLinkValue", &PlayerInfo::DeepLinkValue)
        .field("_equipClickHit", &PlayerInfo::_equipClickHit)
        .field("_Offlineearnings", &PlayerInfo::_Offlineearnings)
        .field("_mainGoldcount", &PlayerInfo::_mainGoldcount)
        .field("_iscloseNov", &PlayerInfo::_iscloseNov)
        .field("_mainboxIsGet", &PlayerInfo::_mainboxIsGet)
        .field("_novDatas", &PlayerInfo::_novDatas)
        .field("_newWaveAwareds", &PlayerInfo::_newWaveAwareds)
        .field("FrizeData", &PlayerInfo::FrizeData)
        .field("_Open3BoxCount", &PlayerInfo::_Open3BoxCount)
        .field("__ADBoxOpenCount", &PlayerInfo::__ADBoxOpenCount)
        .field("_Isturnplate", &PlayerInfo::_Isturnplate)
        .field("_wavecount", &PlayerInfo::_wavecount)
        .field("_isOpenMainBox", &PlayerInfo::_isOpenMainBox)
        .field("_purchasingBoxCount", &PlayerInfo::_purchasingBoxCount)
        .field("_ISPopStoreiftBag", &PlayerInfo::_ISPopStoreiftBag)
        .field("_CrossPromoteOpenWave", &PlayerInfo::_CrossPromoteOpenWave)
        .field("_dbcount", &PlayerInfo::_dbcount)
        .field("isShowBox", &PlayerInfo::isShowBox)
        .field("_Belonging", &PlayerInfo::_Belonging)
        .field("_adcount", &PlayerInfo::_adcount);
    // The reference stays valid after the call because the table is static; a non-static local
    // would dangle.
    return list;
}

// name has a row so that the random one drawn by the constructor is stored with the first save and
// comes back unchanged on later loads, instead of being drawn anew.
const RecordFields<RankData>& RecordDescription<RankData>::fields() {
    static const RecordFields<RankData> list = RecordFields<RankData>()
        .field("gameID", &RankData::gameID)
        .field("equipmentID", &RankData::equipmentID)
        .field("name", &RankData::name)
        .field("power", &RankData::power)
        .field("state", &RankData::state)
        .field("rank", &RankData::rank);
    return list;
}

// The case of the identifier key differs between records: "id" here, "Id" in Box, "ID" in NovData
// and NewWaveAwared. JSON keys differ by case, so making them uniform would leave the stored
// identifiers unread.
const RecordFields<ClassEnum::WeaponData>& RecordDescription<ClassEnum::WeaponData>::fields() {
    using R = ClassEnum::WeaponData;
    static const RecordFields<R> list =
        RecordFields<R>().field("id", &R::id).field("lv", &R::lv).field("count", &R::count).field("grade", &R::grade);
    return list;
}

const RecordFields<ClassEnum::Box>& RecordDescription<ClassEnum::Box>::fields() {
    using R = ClassEnum::Box;
    static const RecordFields<R> list = RecordFields<R>()
        .field("Id", &R::Id)
        .field("Min", &R::Min)
        .field("SecondsTime", &R::SecondsTime)
        .field("nowTime", &R::nowTime)
        .field("index", &R::index);
    return list;
}

// Even with one member the record is stored as an object, {"exitTime": ...}, not as a bare value,
// so another key can be added later without making existing entries unreadable.
const RecordFields<ClassEnum::MianBoxDate>& RecordDescription<ClassEnum::MianBoxDate>::fields() {
    using R = ClassEnum::MianBoxDate;
    static const RecordFields<R> list = RecordFields<R>().field("exitTime", &R::exitTime);
    return list;
}

const RecordFields<ClassEnum::NovData>& RecordDescription<ClassEnum::NovData>::fields() {
    using R = ClassEnum::NovData;
    static const RecordFields<R> list = RecordFields<R>().field("ID", &R::ID).field("IsNov", &R::IsNov);
    return list;
}

// Has the same shape as NovData apart from the flag's key, IsGet instead of IsNov. The tables are
// not interchangeable: a NovData entry read through this one would keep its ID and leave IsGet at
// its default.
const RecordFields<ClassEnum::NewWaveAwared>& RecordDescription<ClassEnum::NewWaveAwared>::fields() {
    using R = ClassEnum::NewWaveAwared;
    static const RecordFields<R> list = RecordFields<R>().field("ID", &R::ID).field("IsGet", &R::IsGet);
    return list;
}

// "cdcount" and "CdClickCount" are two separate values, and the leading underscores and the double
// i of "_priizeGunfire" are part of the stored keys, so tidying them here would drop what players
// have saved.
const RecordFields<ClassEnum::FrizeData>& RecordDescription<ClassEnum::FrizeData>::fields() {
    using R = ClassEnum::FrizeData;
    static const RecordFields<R> list = RecordFields<R>()
        .field("FrizeCount", &R::FrizeCount)
        .field("cdcount", &R::cdcount)
        .field("CdClickCount", &R::CdClickCount)
        .field("_priizeGunfire", &R::_priizeGunfire)
        .field("_CdTimeDateTime", &R::_CdTimeDateTime)
        .field("Mincdtime", &R::Mincdtime)
        .field("Seccdtime", &R::Seccdtime);
    return list;
}
