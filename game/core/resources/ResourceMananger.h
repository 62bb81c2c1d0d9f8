#pragma once
// ResourceMananger: the process-wide registry of the game's templates, sprites and clips by key.
// The resource holder (Resource) fills it once at start-up from its scene lists; panels, guns,
// icons and the audio service look things up here.
//
// Every lookup returns none (null) on a miss and writes its own error line naming the key; a
// lookup before any holder exists is a miss. The entry-by-entry maps keep the first value entered
// under a key for the whole process. The panel and gun-icon maps and the clip list are handed over
// whole by the holder (a later holder replaces them).
//
// The class is also a scene component: one placed in a scene publishes itself and survives scene
// changes, but nothing needs it.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneDocument.h"
#include "engine/ui/Sprite.h"
#include "game/core/audio/AudioObJ.h"
#include "game/core/data/ClassEnumUIType.h"
#include "game/core/audio/DBMusic.h"
#include "game/core/data/GunType.h"

class ResourceMananger final : public engine::Component {
    ENGINE_COMPONENT(ResourceMananger)
public:
    using TemplatePtr = std::shared_ptr<const engine::Template>;
    using SpritePtr = std::shared_ptr<const engine::Sprite>;
    using ClipPtr = std::shared_ptr<const engine::AudioClip>;

    // --- Panel templates by key ---------------------------------------------------------------
    static void AddUIPrefab(std::map<ClassEnum::UIType, TemplatePtr> map);
    // Miss: "未包含此ui对象".
    static TemplatePtr GetUIObj(ClassEnum::UIType type);

    // --- Gun icons by gun type ----------------------------------------------------------------
    static void AddWeaponIconPrefab(std::map<GunType, SpritePtr> map);
    // Miss: "未包含此sprite => " + the member's name.
    static SpritePtr GetWeaponIconSprite(GunType type);

    // --- Entry by entry; the first value of a key stays -----------------------------------------
    static void AddWeaponPrefab(const std::string& name, TemplatePtr obj);
    static TemplatePtr GetWeaponPrefab(const std::string& name);  // miss: "未包含此gameobject => " + name
    static void AddShowWeaponObjs(const std::string& name, TemplatePtr obj);
    static TemplatePtr GetShowWeaponObjs(const std::string& name);  // miss: "未包含此gameobject => " + name
    static void AddSceneSprites(const std::string& name, SpritePtr sprite);
    static SpritePtr GetSceneSprites(const std::string& name);  // miss: "未包含此Sprite => " + name
    static void AddParShopSprites(int id, SpritePtr sprite);
    static SpritePtr GetParShopSprites(int id);  // miss: "未包含此sprite => " + id
    static void AddEquipSprites(const std::string& name, SpritePtr sprite);
    static SpritePtr GetEquipSprites(const std::string& name);  // miss: "未包含此sprite => " + name
    static void AddWaveObj(int id, TemplatePtr obj);
    static TemplatePtr GetWaveObj(int id);  // miss: "暂未有此id的对象=》》》》" + id
    static void AddPalyerObj(int id, TemplatePtr obj);
    static TemplatePtr GetPalyerObj(int id);  // miss: "暂未有此id的对象=》》》》" + id

    // --- Clips --------------------------------------------------------------------------------
    // The holder's clip list, handed over whole.
    static void SetAudioList(std::vector<AudioObJ> list);
    // Appends a row; no duplicate test (the first row of an id wins at lookup).
    static void AddAudio(DBMusic id, ClipPtr clip);
    // The clip of the first row of the id. Miss: "没有  " + the id's member name.
    static ClipPtr GetAudioClip(DBMusic id);

    // Forgets everything, as at process start (tests, and a restarted game in one process).
    static void Reset();

    static engine::Handle<ResourceMananger> _resourceMananger;

protected:
    void onStarted() override;

private:
    static std::optional<std::map<ClassEnum::UIType, TemplatePtr>> UIPrefabDic;
    static std::optional<std::map<GunType, SpritePtr>> WeaponIconDic;
    static std::map<std::string, TemplatePtr> WeaponPrefabDic;
    static std::map<std::string, TemplatePtr> ShowWeaponObjsDic;
    static std::map<std::string, SpritePtr> SceneSpritesDic;
    static std::map<int, SpritePtr> ParShopSpritesDic;
    static std::map<std::string, SpritePtr> EquipSpritesDic;
    static std::optional<std::vector<AudioObJ>> keyValuePairs;
    static std::map<int, TemplatePtr> WaveDic;
    static std::map<int, TemplatePtr> PalyerDic;
};
