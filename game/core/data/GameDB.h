#pragma once
// GameDB: the static data asset, read once at start-up (MyGame) from
// Resources/AssetsBundle/Data.json: one JSON object whose keys are the field names below, each
// holding a list of row objects keyed by the row's field names. Missing keys leave the defaults
// (empty tables); values of the wrong type are logged and defaulted.
//
// After start-up the row tables live in Data (MyGame moves them there); the two text tables stay
// here and are read only through MyGame::GetStrLanguage.

#include <string>
#include <vector>

#include "game/core/data/AndroidEvntData.h"
#include "game/core/data/AniData.h"
#include "game/core/data/ArmorData.h"
#include "game/core/data/BoxData.h"
#include "game/core/data/DiffData.h"
#include "game/core/data/EquipData.h"
#include "game/core/data/EventData.h"
#include "game/core/data/GunData.h"
#include "game/core/data/IOSEvntData.h"
#include "game/core/data/IPData.h"
#include "game/core/data/ItemData.h"
#include "game/core/data/MissionData.h"
#include "game/core/data/NewPlayerWaveAward.h"
#include "game/core/data/NoviceGuideData.h"
#include "game/core/data/NpcName.h"
#include "game/core/data/OfflineData.h"
#include "game/core/data/ParticleData.h"
#include "game/core/data/PrizeData.h"
#include "game/core/data/PurchasingData.h"
#include "game/core/data/SceneData.h"
#include "game/core/data/SignInData.h"
#include "game/core/data/SkillData.h"
#include "game/core/data/TalentData.h"
#include "game/core/data/RecordFields.h"

struct GameDB {
    std::vector<std::string> strTableCN;  // Chinese texts, index = STR number
    std::vector<std::string> strTableEN;  // English texts, index = STR number
    std::vector<GunData> gunData;  // guns
    std::vector<NpcName> npcNames;  // enemy names
    std::vector<AniData> aniDatas;  // enemy movement speeds by move kind
    std::vector<SceneData> sceneDatas;  // levels
    std::vector<MissionData> missionDatas;  // daily missions
    std::vector<SignInData> signInDatas;  // daily sign-in rewards
    std::vector<PrizeData> prizeDatas;  // lottery wheel prizes
    std::vector<ArmorData> armorDatas;  // helmet and armour
    std::vector<DiffData> diffDatas;  // difficulty adjustment
    std::vector<OfflineData> offlineDatas;  // earnings-while-away levels
    std::vector<ParticleData> particleDatas;  // gun-fire effects
    std::vector<TalentData> talentDatas;  // talents
    std::vector<EquipData> equipDatas;  // equipment pieces
    std::vector<SkillData> skillDatas;  // hero-mode skills
    std::vector<BoxData> boxDatas;  // reward boxes
    std::vector<NewPlayerWaveAward> newBehaviourScripts;  // new-player level rewards
    std::vector<NoviceGuideData> noviceGuideDatas;  // tutorial steps
    std::vector<IOSEvntData> iOSEvntDatas;  // analytics tokens of the other platform (never read)
    std::vector<AndroidEvntData> androidEvntDatas;  // analytics tokens of this platform
    std::vector<EventData> eventDatas;  // analytics event table
    std::vector<PurchasingData> purchasers;  // in-app product catalogue
    std::vector<IPData> iPDatas;  // country list
    std::vector<ItemData> itemDatas;  // item descriptions
};

// JSON descriptions of the asset and of every row type (GameDB.cpp).
template <>
struct RecordDescription<GameDB> {
    static const RecordFields<GameDB>& fields();
};
template <>
struct RecordDescription<GunData> {
    static const RecordFields<GunData>& fields();
};
template <>
struct RecordDescription<SceneData> {
    static const RecordFields<SceneData>& fields();
};
template <>
struct RecordDescription<MissionData> {
    static const RecordFields<MissionData>& fields();
};
template <>
struct RecordDescription<SignInData> {
    static const RecordFields<SignInData>& fields();
};
template <>
struct RecordDescription<PrizeData> {
    static const RecordFields<PrizeData>& fields();
};
template <>
struct RecordDescription<ArmorData> {
    static const RecordFields<ArmorData>& fields();
};
template <>
struct RecordDescription<DiffData> {
    static const RecordFields<DiffData>& fields();
};
template <>
struct RecordDescription<OfflineData> {
    static const RecordFields<OfflineData>& fields();
};
template <>
struct RecordDescription<ParticleData> {
    static const RecordFields<ParticleData>& fields();
};
template <>
struct RecordDescription<TalentData> {
    static const RecordFields<TalentData>& fields();
};
template <>
struct RecordDescription<EquipData> {
    static const RecordFields<EquipData>& fields();
};
template <>
struct RecordDescription<SkillData> {
    static const RecordFields<SkillData>& fields();
};
template <>
struct RecordDescription<BoxData> {
    static const RecordFields<BoxData>& fields();
};
template <>
struct RecordDescription<NewPlayerWaveAward> {
    static const RecordFields<NewPlayerWaveAward>& fields();
};
template <>
struct RecordDescription<NoviceGuideData> {
    static const RecordFields<NoviceGuideData>& fields();
};
template <>
struct RecordDescription<EventData> {
    static const RecordFields<EventData>& fields();
};
template <>
struct RecordDescription<AndroidEvntData> {
    static const RecordFields<AndroidEvntData>& fields();
};
template <>
struct RecordDescription<IOSEvntData> {
    static const RecordFields<IOSEvntData>& fields();
};
template <>
struct RecordDescription<PurchasingData> {
    static const RecordFields<PurchasingData>& fields();
};
template <>
struct RecordDescription<IPData> {
    static const RecordFields<IPData>& fields();
};
template <>
struct RecordDescription<ItemData> {
    static const RecordFields<ItemData>& fields();
};
template <>
struct RecordDescription<NpcName> {
    static const RecordFields<NpcName>& fields();
};
template <>
struct RecordDescription<AniData> {
    static const RecordFields<AniData>& fields();
};
