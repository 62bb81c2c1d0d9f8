#pragma once
// Resource: the holder of the game's scene-set resources: sprites, templates, clips, effects and
// materials, in lists set in the first scene's data. When it is created it fills the registry
// ResourceMananger from those lists; when it starts it has LoadPlayerWaveAb open the level
// bundles. Get returns it from then on, for the rest of the process: its object is kept across
// scene changes, since the menus and battles read its lists long after the first scene is gone.
//
// One holder per process: a second one would open the bundles again and hand the registry its
// own maps.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClipData.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneDocument.h"
#include "engine/ui/Sprite.h"
#include "engine/visual/Material.h"
#include "game/core/audio/AudioObJ.h"
#include "game/core/data/ClassEnumUIType.h"
#include "game/core/data/GunType.h"
#include "game/core/resources/ResourceRows.h"
#include "game/core/resources/ShotEffects.h"
#include "game/core/data/SkillType.h"

class LoadPlayerWaveAb;
class SaveManangr;

class Resource final : public engine::Component {
    ENGINE_COMPONENT(Resource)
public:
    using SpritePtr = std::shared_ptr<const engine::Sprite>;
    using TemplatePtr = std::shared_ptr<const engine::Template>;
    using MaterialPtr = std::shared_ptr<const engine::Material>;

    template <class F>
    static void describe(F& f) {
        f.field("itemSprite", &Resource::itemSprite);
        f.field("ColdDiaSprites", &Resource::ColdDiaSprites);
        f.field("cardSprites", &Resource::cardSprites);
        f.field("boxSprite", &Resource::boxSprite);
        f.field("boxBgSprite", &Resource::boxBgSprite);
        f.field("seleSprites", &Resource::seleSprites);
        f.field("seleLevelPrefab", &Resource::seleLevelPrefab);
        f.field("skillSprites", &Resource::skillSprites);
        f.field("ShotEffects", &Resource::ShotEffects);
        f.field("bulletPrefab", &Resource::bulletPrefab);
        f.field("Npcshot", &Resource::Npcshot);
        f.field("bulletParsystem", &Resource::bulletParsystem);
        f.field("dunpai", &Resource::dunpai);
        f.field("huojian", &Resource::huojian);
        f.field("wurenji", &Resource::wurenji);
        f.field("shadow", &Resource::shadow);
        f.field("spnieStart", &Resource::spnieStart);
        f.field("spnieExit", &Resource::spnieExit);
        f.field("HuoJianPrefab", &Resource::HuoJianPrefab);
        f.field("AudioDic", &Resource::AudioDic);
        f.field("UIPanelObjs", &Resource::UIPanelObjs);
        f.field("WeaponSprites", &Resource::WeaponSprites);
        f.field("WeaponPrefab", &Resource::WeaponPrefab);
        f.field("ShowWeaponObjs", &Resource::ShowWeaponObjs);
        f.field("SceneSprites", &Resource::SceneSprites);
        f.field("ParShopSprites", &Resource::ParShopSprites);
        f.field("RankSprites", &Resource::RankSprites);
        f.field("animationClips", &Resource::animationClips);
        f.field("EquipSprites", &Resource::EquipSprites);
        f.field("TuFeimaterials", &Resource::TuFeimaterials);
        f.field("shoulei", &Resource::shoulei);
        f.field("roleOutfits", &Resource::roleOutfits);
        f.field("playerpefab", &Resource::playerpefab);
        f.field("goldBigGore", &Resource::goldBigGore);
        f.field("_huojianbaozha_par", &Resource::_huojianbaozha_par);
        f.field("_Wavegold", &Resource::_Wavegold);
        f.field("_WaveUAV", &Resource::_WaveUAV);
        f.field("_wurenjiBg", &Resource::_wurenjiBg);
        f.field("_goldjiBg", &Resource::_goldjiBg);
        f.field("_Gunmaterials", &Resource::_Gunmaterials);
    }

    // The holder created last; null before any.
    static Resource* Get() { return resource.get(); }

    // The icon of the first skillSprites row of the type; none, with "未包含此sprite => " and the
    // type's name, when no row has it.
    SpritePtr GetSkillSprite(SkillType type) const;
    // The effect of the first ShotEffects row with the id; none, with "未包含此特效====》 " + id.
    TemplatePtr GetShotEffects(int id) const;
    // The flag of the first RankSprites row whose name is exactly `id`; none with the same line.
    SpritePtr GetstateSprite(const std::string& id) const;
    // A material of TuFeimaterials drawn at random; none (logged) when the list is empty.
    MaterialPtr GetMaterials() const;

    // --- List builders: fill lists from folders under the content's Resources ------------------
    // For preparing scene data; the game never calls them. The folder builders log
    // "不存在这个文件夹" and change nothing when the folder is missing.
    void LoadWaveObj(const std::string& path);  // ShotEffects from "射击特效", RankSprites from "State"
    void LoadAudio();                          // AudioDic from "Audio", by id
    void LoadUIPanelObj(const std::string& path);
    void LoadWeaponSprites(const std::string& path);
    void LoadWeaponPrefab(const std::string& path);
    void LoadShowWeaponObjs(const std::string& path);
    void LoadSceneSprites(const std::string& path);
    void LoadParShopSprites(const std::string& path);
    void LoadEquipSprites(const std::string& path);  // appends
    void AddAuido() {}
    void LoadPlayerObj(const std::string&) {}

    engine::Handle<::SaveManangr> SaveManangr;  // the save store, taken when created
    std::vector<SpritePtr> itemSprite;      // store item icons, named as the item's icon
    std::vector<SpritePtr> ColdDiaSprites;  // 0 gold, 1 diamonds
    std::vector<CardSprite> cardSprites;
    std::vector<SpritePtr> boxSprite;    // index = box level - 1
    std::vector<SpritePtr> boxBgSprite;  // 0 counting, 1 ready
    std::vector<SeleSprite> seleSprites;  // 0 normal and Hero modes, 1 True mode
    TemplatePtr seleLevelPrefab;
    std::vector<SkillSprite> skillSprites;
    std::vector<::ShotEffects> ShotEffects;  // ascending by id
    TemplatePtr bulletPrefab;                // the pooled bullet
    std::shared_ptr<const engine::AudioClip> Npcshot;
    TemplatePtr bulletParsystem;  // the default shot effect
    TemplatePtr dunpai;
    TemplatePtr huojian;
    TemplatePtr wurenji;
    SpritePtr shadow;
    SpritePtr spnieStart;
    SpritePtr spnieExit;
    TemplatePtr HuoJianPrefab;  // the pooled rocket
    std::vector<AudioObJ> AudioDic;          // ascending by id; becomes the registry's clip list
    std::vector<TemplatePtr> UIPanelObjs;    // each named as its ClassEnum::UIType member
    std::vector<SpritePtr> WeaponSprites;    // each named as its GunType member
    std::vector<TemplatePtr> WeaponPrefab;   // named as GunData::HeroesName
    std::vector<TemplatePtr> ShowWeaponObjs;  // named as GunData::HeroesName
    std::vector<SpritePtr> SceneSprites;     // named as SceneData::SceneName
    std::vector<SpritePtr> ParShopSprites;   // named by their effect number in decimal
    std::vector<StateSprite> RankSprites;    // ascending by id
    std::vector<std::shared_ptr<const engine::AnimationClipData>> animationClips;
    std::vector<SpritePtr> EquipSprites;  // named as EquipData::EquipName
    std::vector<MaterialPtr> TuFeimaterials;
    TemplatePtr shoulei;
    // What an enemy of a special role wears, each named "Outfit_" + the role (Elite, Rocket,
    // Shield, Thrower); NpcBasic dresses the enemy when its wave opens.
    std::vector<TemplatePtr> roleOutfits;
    TemplatePtr playerpefab;
    TemplatePtr goldBigGore;
    TemplatePtr _huojianbaozha_par;
    SpritePtr _Wavegold;
    SpritePtr _WaveUAV;
    SpritePtr _wurenjiBg;
    SpritePtr _goldjiBg;
    std::vector<MaterialPtr> _Gunmaterials;  // at least 3
    std::map<ClassEnum::UIType, TemplatePtr> UIdic;  // built when created
    std::map<GunType, SpritePtr> WeaponIconDic;      // built when created
    engine::Handle<::LoadPlayerWaveAb> LoadPlayerWaveAb;  // the bundle owner, taken when started

protected:
    void onCreated() override;
    void onStarted() override;
    void onDestroyed() override;

private:
    static engine::Handle<Resource> resource;
};
