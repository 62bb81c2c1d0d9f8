#pragma once
// Data: the holder of the static data tables for the whole process. MyGame fills every table
// once at start-up, before anything reads them; nothing adds, removes or replaces rows
// afterwards, so a row pointer handed out here stays valid until the process ends.
//
// Tables are read in list order and never sorted. The lookups scan from the first row and take
// the first row whose key matches. Gun rows come back as independent copies (callers may change
// them freely); every other lookup returns the table's own row, whose changes every later reader
// sees. A miss returns nothing; only the gun lookups log it.
//
// Each table is a property: the getter returns the shared list, the setter (start-up and tests
// only) replaces it.

#include <optional>
#include <string>
#include <vector>

#include "game/core/data/GameDB.h"

struct PlayerInfo;

class Data {
public:
    static std::vector<::GunData>& SetGunData();
    static void SetGunData(std::vector<::GunData> rows);
    static std::vector<::AniData>& SetAniData();
    static void SetAniData(std::vector<::AniData> rows);
    static std::vector<::SceneData>& SceneData();
    static void SceneData(std::vector<::SceneData> rows);
    static std::vector<::MissionData>& MissionData();
    static void MissionData(std::vector<::MissionData> rows);
    static std::vector<::SignInData>& SignInData();
    static void SignInData(std::vector<::SignInData> rows);
    static std::vector<::PrizeData>& PrizeData();
    static void PrizeData(std::vector<::PrizeData> rows);
    static std::vector<::ArmorData>& ArmorData();
    static void ArmorData(std::vector<::ArmorData> rows);
    static std::vector<::DiffData>& DiffData();
    static void DiffData(std::vector<::DiffData> rows);
    static std::vector<::OfflineData>& OfflineData();
    static void OfflineData(std::vector<::OfflineData> rows);
    static std::vector<::ParticleData>& ParticleData();
    static void ParticleData(std::vector<::ParticleData> rows);
    static std::vector<::TalentData>& TalentData();
    static void TalentData(std::vector<::TalentData> rows);
    static std::vector<::EquipData>& EquipData();
    static void EquipData(std::vector<::EquipData> rows);
    static std::vector<::SkillData>& skillDatas();
    static void skillDatas(std::vector<::SkillData> rows);
    static std::vector<::BoxData>& boxDatas();
    static void boxDatas(std::vector<::BoxData> rows);
    static std::vector<::NewPlayerWaveAward>& GetSetnewPlayerWaveAwards();
    static void GetSetnewPlayerWaveAwards(std::vector<::NewPlayerWaveAward> rows);
    static std::vector<::NoviceGuideData>& GetNoviceGuideDatas();
    static void GetNoviceGuideDatas(std::vector<::NoviceGuideData> rows);
    static std::vector<::IOSEvntData>& GetIOSEvntDatas();
    static void GetIOSEvntDatas(std::vector<::IOSEvntData> rows);
    static std::vector<::AndroidEvntData>& GetAndroidEvntDatas();
    static void GetAndroidEvntDatas(std::vector<::AndroidEvntData> rows);
    static std::vector<::EventData>& GetEventDatas();
    static void GetEventDatas(std::vector<::EventData> rows);
    static std::vector<::PurchasingData>& GetPurchasers();
    static void GetPurchasers(std::vector<::PurchasingData> rows);
    static std::vector<::IPData>& GetIPDatas();
    static void GetIPDatas(std::vector<::IPData> rows);
    static std::vector<::ItemData>& GetItemDatas();
    static void GetItemDatas(std::vector<::ItemData> rows);
    static std::vector<::NpcName>& SetnpcNames();
    static void SetnpcNames(std::vector<::NpcName> rows);

    // Fills every table from the asset, moving its lists (the asset keeps its text tables).
    static void SetAll(::GameDB& asset);
    // Empties every table.
    static void Clear();

    // A copy of the first gun row of that model / id; nothing (and the log line "未包含此枪的信息")
    // when no row has it.
    static std::optional<::GunData> GetGunData(GunType gunType);
    static std::optional<::GunData> GetGunData(int id);
    static ::SceneData* GetSceneData(int sceneindex);
    static ::MissionData* GetMissionData(int id);
    static ::SignInData* GetSignInData(int id);
    static ::PrizeData* GetPrizeData(int id);
    static ::ArmorData* GetArmorData(int id);
    static ::DiffData* GetDiffData(int id);
    static ::OfflineData* GetOfflineData(int id);
    static ::ParticleData* GetParticleData(int id);
    static ::TalentData* GetTalentData(int id);
    static ::EquipData* GetEquipData(int id);
    static ::SkillData* GetSkillData(SkillType skillType);
    static ::NewPlayerWaveAward* GetNewPlayerWaveAward(int id);
    static ::NoviceGuideData* GetNoviceGuideData(int id);

    // The name of a row drawn at random (shared generator); empty, with a log line, when the
    // name table is empty.
    static std::string GetNpcName();

    // Puts an equipment piece into the first empty (0) cell of `player`'s bag and its level into
    // the same cell of the level list; a full bag drops the piece silently. Does not save.
    static void AddEuqip(PlayerInfo& player, int id, int lv);
    // The same on the save store's live record.
    static void AddEuqip(int id, int lv);

private:
    static std::vector<::GunData> gunDatas;
    static std::vector<::AniData> AniDatas;
    static std::vector<::SceneData> SceneDatas;
    static std::vector<::MissionData> MissionDatas;
    static std::vector<::SignInData> SignInDatas;
    static std::vector<::PrizeData> PrizeDatas;
    static std::vector<::ArmorData> ArmorDatas;
    static std::vector<::DiffData> DiffDatas;
    static std::vector<::OfflineData> OfflineDatas;
    static std::vector<::ParticleData> ParticleDatas;
    static std::vector<::TalentData> TalentDatas;
    static std::vector<::EquipData> EquipDatas;
    static std::vector<::SkillData> SkillDatas;
    static std::vector<::BoxData> BoxDatas;
    static std::vector<::NewPlayerWaveAward> newPlayerWaveAwards;
    static std::vector<::NoviceGuideData> noviceGuideDatas;
    static std::vector<::IOSEvntData> iOSEvntDatas;
    static std::vector<::AndroidEvntData> androidEvntDatas;
    static std::vector<::EventData> eventDatas;
    static std::vector<::PurchasingData> purchasers;
    static std::vector<::IPData> iPDatas;
    static std::vector<::ItemData> itemDatas;
    static std::vector<::NpcName> npcNames;
};
