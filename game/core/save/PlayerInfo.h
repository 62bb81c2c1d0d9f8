#pragma once
// PlayerInfo: the one saved record of the local player. SaveManangr owns the live instance; every
// part of the game reads and changes it in place, and only the save store writes it to disk.
//
// Field order is the key order of the save file and names are its keys, so neither may change.
// Texts hold dates in engine::DateTime::kTextFormat; an empty text means "never" or "missing".
// Nested records are held by value: a record that the older format stored as missing is a new
// record with its constructor's defaults here, which is also what a save read back gives.
// Per-gun lists hold the gun with id n at index n - 1.
//
// Some names start with an underscore and a capital or hold a double underscore; they are the
// save's own keys and are kept as they are.

#include <string>
#include <vector>

#include "game/core/data/ClassEnum.h"
#include "game/core/data/RankData.h"
#include "game/core/data/RecordFields.h"

struct PlayerInfo {
    int wave = 0;  // next normal level (normal-mode progress)
    int fighting = 0;  // power rating
    int gold = 0;  // gold
    int tili = 0;  // stamina
    int diamond = 0;  // diamonds
    int section = 0;  // not used
    int HandA = 0;  // gun id of the main carried gun
    int HandB = 0;  // gun id of the second carried gun
    int weaponLevel = 0;  // not used
    bool MusicOpen = false;  // music on
    bool SoundOpen = false;  // sound effects on
    int Sensitivity = 0;  // aiming sensitivity
    std::string LastCheckTime;  // date of the last daily sign-in
    int CheckInTime = 0;  // number of sign-in days taken
    bool _checkInIndex = false;  // sign-in state flag of the sign-in panel
    std::vector<int> WeaponLevelDamageList;  // per-gun damage upgrade level
    std::vector<int> WeaponLevelBulletList;  // per-gun magazine upgrade level
    int HelmetLevel = 0;  // helmet level
    int ArmorLevel = 0;  // armour level
    bool IsTaskBoxReveived = false;  // daily task box taken today
    int CompleteLevelNum = 0;  // daily counter: levels completed
    int TurnTime = 0;  // daily counter: lottery spins
    int HeadShotNum = 0;  // daily counter: headshots
    int UpgradeTime = 0;  // daily counter: upgrades
    int NormalNum = 0;  // daily counter: normal battles
    int HardNum = 0;  // daily counter: hard battles
    int HeroNum = 0;  // daily counter: hero battles
    int GetOnlineAwardTime = 0;  // daily counter: earnings collected
    int OpenBoxTime = 0;  // daily counter: boxes opened
    int WatchAdTime = 0;  // daily counter: videos watched
    int UpgradeTalent = 0;  // daily counter: talent upgrades
    int MergeEquip = 0;  // daily counter: equipment merges
    std::string LastFreshMissionTime;  // date of the last daily reset
    std::string _StoreBoxDate;  // date of the store's big-box timer
    std::vector<int> MissionComplete;  // per mission row: reward collected
    std::vector<int> WeaponUnlock;  // per-gun unlocked flag (kept for older saves)
    std::string RecoverTime;  // start of the running stamina recovery
    bool HaveMark = false;  // the player has rated the game
    int DifGold = 0;  // gold earned while playing, at the last pause or quit
    std::string FreePrizeTime;  // time of the last free lottery spin
    std::string dateTime;  // time of the last quit (earnings while away)
    int OfflineLevel = 0;  // earnings-while-away level (OfflineData key)
    int ParticleIndex = 0;  // equipped gun-fire effect id, 0 none
    std::vector<int> ParticleUnlock;  // per effect: unlocked flag (23 entries once the effect shop has completed it)
    std::vector<int> ParticleNowTarget;  // per effect: progress counter (23 entries likewise)
    std::vector<int> TalentLevelList;  // talent levels (6 entries after start-up)
    std::vector<int> EquipList;  // equipment id of each of the 6 equipped slots, 0 empty
    std::vector<int> EquipLevelList;  // level of each equipped slot (6 entries)
    std::vector<int> GridList;  // equipment id of each of the 19 bag cells, 0 empty (start-up fills a new bag with 1, 1, 5, 9 and fifteen 0)
    std::vector<int> GridLevelList;  // level of each bag cell (19 entries; a new bag has 1, 1, 1, 1 and fifteen 0)
    bool FirstOpenEquip = false;  // the equipment panel has been opened
    int EquipPanelStep = 0;  // step of the equipment tutorial
    ::RankData RankData;  // the player's ranking card; sent to the ranking server
    bool IsModifyPlayerData = false;  // the player has edited the profile
    bool FirstFailTutorail = false;  // tutorial flag set by the guide after its fourth step
    std::vector<ClassEnum::WeaponData> weaponDatas;  // owned guns
    std::vector<ClassEnum::Box> boxDatas = std::vector<ClassEnum::Box>(3);  // box slots (4 records once read back)
    std::vector<ClassEnum::MianBoxDate> mianBoxDates = std::vector<ClassEnum::MianBoxDate>(3);  // free-reward entries of the main menu
    int herowave = 1;  // next hero level (hero-mode progress)
    int trueWave = 1;  // next hard level (hard-mode progress)
    int AdGoldTime = 0;  // store counter: gold videos
    int DiamondGoldTime = 0;  // store counter: gold bought with diamonds
    int FreeGoldTime = 0;  // store counter: free gold
    std::string LastSmallBox;  // store timer: small box
    bool HaveOpenBigBox = false;  // store big box opened today
    std::string LastFreeDiamond;  // store timer: free diamonds
    std::string LastAdDiamondTime;  // store timer: video diamonds
    int AdDiamondNum = 0;  // store counter: video diamonds
    int AdSmallBoxNum = 0;  // store counter: video small boxes
    int FreeDiamondNum = 0;  // store counter: free diamonds
    bool IsCliksStore = false;  // the store tab was opened today
    std::string DailyWin;  // date of the daily-win pop-up
    int DailyWinWave = 0;  // normal level at the start of the day
    bool IsGetDeepLink = false;  // deep link already fetched
    std::string DeepLinkValue;  // the fetched deep link
    bool _equipClickHit = false;  // equipment hint shown
    int _Offlineearnings = 0;  // gold earned while away, not yet collected
    int _mainGoldcount = 0;  // not used
    bool _iscloseNov = false;  // the new-player guide is closed
    bool _mainboxIsGet = false;  // main-menu box reward taken
    std::vector<ClassEnum::NovData> _novDatas;  // per tutorial step: done flag
    std::vector<ClassEnum::NewWaveAwared> _newWaveAwareds;  // per new-player level reward: taken flag
    ClassEnum::FrizeData FrizeData;  // lottery wheel counters (a new ClassEnum::FrizeData once read back)
    int _Open3BoxCount = 0;  // count of three-box openings
    int __ADBoxOpenCount = 0;  // count of video box openings
    bool _Isturnplate = false;  // lottery wheel turning flag
    int _wavecount = 0;  // number of battles finished
    bool _isOpenMainBox = true;  // not used
    int _purchasingBoxCount = 0;  // purchased boxes not yet opened
    bool _ISPopStoreiftBag = false;  // store gift-bag pop-up shown since the game started
    int _CrossPromoteOpenWave = 12;  // level from which cross-promotion opens
    int _dbcount = 0;  // not used
    bool isShowBox = false;  // box pop-up shown once
    std::string _Belonging;  // not used
    int _adcount = 0;  // number of rewarded videos watched

    // The new-record values above, plus _StoreBoxDate = now (the wall clock) and a RankData with
    // a random player name.
    PlayerInfo();

    bool GetIsUse(int id) const { return id == HandA; }
    int GetIsHandAOrHandB(int id) const { return id == HandA ? 1 : 2; }
};

// JSON descriptions of the record and its nested records (PlayerInfo.cpp).
template <>
struct RecordDescription<PlayerInfo> {
    static const RecordFields<PlayerInfo>& fields();
};
template <>
struct RecordDescription<RankData> {
    static const RecordFields<RankData>& fields();
};
template <>
struct RecordDescription<ClassEnum::WeaponData> {
    static const RecordFields<ClassEnum::WeaponData>& fields();
};
template <>
struct RecordDescription<ClassEnum::Box> {
    static const RecordFields<ClassEnum::Box>& fields();
};
template <>
struct RecordDescription<ClassEnum::MianBoxDate> {
    static const RecordFields<ClassEnum::MianBoxDate>& fields();
};
template <>
struct RecordDescription<ClassEnum::NovData> {
    static const RecordFields<ClassEnum::NovData>& fields();
};
template <>
struct RecordDescription<ClassEnum::NewWaveAwared> {
    static const RecordFields<ClassEnum::NewWaveAwared>& fields();
};
template <>
struct RecordDescription<ClassEnum::FrizeData> {
    static const RecordFields<ClassEnum::FrizeData>& fields();
};
