/*
 * Keeps process-wide tables of templates, sprites and clips in static members, so lookups need no
 * instance of the class. The add calls fill the tables, and each getter searches its own table and
 * passes the result through orMiss, which logs a line when nothing usable was found. Two maps and
 * the clip list are replaced whole on hand-over, while the other maps grow one key at a time
 * through addFirst. Tables must be filled before they are read, because a getter never loads
 * anything itself.
 */
#include "game/core/resources/ResourceMananger.h"

#include "engine/core/Log.h"
#include "engine/scene/World.h"

// Empty until a map is handed over, so the getters must test the optional before dereferencing it.
std::optional<std::map<ClassEnum::UIType, ResourceMananger::TemplatePtr>> ResourceMananger::UIPrefabDic;
std::optional<std::map<GunType, ResourceMananger::SpritePtr>> ResourceMananger::WeaponIconDic;
std::map<std::string, ResourceMananger::TemplatePtr> ResourceMananger::WeaponPrefabDic;
std::map<std::string, ResourceMananger::TemplatePtr> ResourceMananger::ShowWeaponObjsDic;
std::map<std::string, ResourceMananger::SpritePtr> ResourceMananger::SceneSpritesDic;
std::map<int, ResourceMananger::SpritePtr> ResourceMananger::ParShopSpritesDic;
std::map<std::string, ResourceMananger::SpritePtr> ResourceMananger::EquipSpritesDic;
std::optional<std::vector<AudioObJ>> ResourceMananger::keyValuePairs;
std::map<int, ResourceMananger::TemplatePtr> ResourceMananger::WaveDic;
std::map<int, ResourceMananger::TemplatePtr> ResourceMananger::PalyerDic;
engine::Handle<ResourceMananger> ResourceMananger::_resourceMananger;

namespace {

// The stored value of `key`, or null; an entry holding nothing counts as a miss.
template <class Map, class Key>
typename Map::mapped_type find(const Map& map, const Key& key) {
    auto it = map.find(key);
    return it == map.end() ? nullptr : it->second;
}

// try_emplace leaves an existing entry untouched, so a repeated key drops the new value. A null
// value takes the key as well: after adding null and then a sprite under 7, key 7 still holds null
// and its lookup logs a miss.
template <class Map, class Key, class Value>
void addFirst(Map& map, const Key& key, Value value) {
    map.try_emplace(key, std::move(value));
}

// Passes a hit through unchanged and logs on null. The caller builds `line` before the call, so
// its text is put together on hits too.
template <class T>
std::shared_ptr<const T> orMiss(std::shared_ptr<const T> found, const std::string& line) {
    if (!found) engine::log::error(line);
    return found;
}

}  // namespace

void ResourceMananger::AddUIPrefab(std::map<ClassEnum::UIType, TemplatePtr> map) { UIPrefabDic = std::move(map); }

ResourceMananger::TemplatePtr ResourceMananger::GetUIObj(ClassEnum::UIType type) {
    return orMiss(UIPrefabDic ? find(*UIPrefabDic, type) : nullptr, "未包含此ui对象");
}

void ResourceMananger::AddWeaponIconPrefab(std::map<GunType, SpritePtr> map) { WeaponIconDic = std::move(map); }

ResourceMananger::SpritePtr ResourceMananger::GetWeaponIconSprite(GunType type) {
    // A type for which enumName gives an empty name is logged by its numeric value, so the line
    // still tells which key failed.
    const std::string_view name = enumName(type);
    return orMiss(WeaponIconDic ? find(*WeaponIconDic, type) : nullptr,
                  engine::log::concat("未包含此sprite => ",
                                      name.empty() ? std::to_string(static_cast<int>(type)) : std::string(name)));
}

void ResourceMananger::AddWeaponPrefab(const std::string& name, TemplatePtr obj) { addFirst(WeaponPrefabDic, name, std::move(obj)); }

ResourceMananger::TemplatePtr ResourceMananger::GetWeaponPrefab(const std::string& name) {
    return orMiss(find(WeaponPrefabDic, name), "未包含此gameobject => " + name);
}

void ResourceMananger::AddShowWeaponObjs(const std::string& name, TemplatePtr obj) {
    addFirst(ShowWeaponObjsDic, name, std::move(obj));
}

ResourceMananger::TemplatePtr ResourceMananger::GetShowWeaponObjs(const std::string& name) {
    return orMiss(find(ShowWeaponObjsDic, name), "未包含此gameobject => " + name);
}

void ResourceMananger::AddSceneSprites(const std::string& name, SpritePtr sprite) {
    addFirst(SceneSpritesDic, name, std::move(sprite));
}

ResourceMananger::SpritePtr ResourceMananger::GetSceneSprites(const std::string& name) {
    return orMiss(find(SceneSpritesDic, name), "未包含此Sprite => " + name);
}

void ResourceMananger::AddParShopSprites(int id, SpritePtr sprite) { addFirst(ParShopSpritesDic, id, std::move(sprite)); }

ResourceMananger::SpritePtr ResourceMananger::GetParShopSprites(int id) {
    return orMiss(find(ParShopSpritesDic, id), engine::log::concat("未包含此sprite => ", id));
}

void ResourceMananger::AddEquipSprites(const std::string& name, SpritePtr sprite) {
    addFirst(EquipSpritesDic, name, std::move(sprite));
}

ResourceMananger::SpritePtr ResourceMananger::GetEquipSprites(const std::string& name) {
    return orMiss(find(EquipSpritesDic, name), "未包含此sprite => " + name);
}

void ResourceMananger::AddWaveObj(int id, TemplatePtr obj) { addFirst(WaveDic, id, std::move(obj)); }

ResourceMananger::TemplatePtr ResourceMananger::GetWaveObj(int id) {
    return orMiss(find(WaveDic, id), engine::log::concat("暂未有此id的对象=》》》》", id));
}

void ResourceMananger::AddPalyerObj(int id, TemplatePtr obj) { addFirst(PalyerDic, id, std::move(obj)); }

ResourceMananger::TemplatePtr ResourceMananger::GetPalyerObj(int id) {
    return orMiss(find(PalyerDic, id), engine::log::concat("暂未有此id的对象=》》》》", id));
}

// Replaces the whole list, including rows that AddAudio appended earlier.
void ResourceMananger::SetAudioList(std::vector<AudioObJ> list) { keyValuePairs = std::move(list); }

// Creates the list if none was handed over yet, so clips can be added without a prior
// SetAudioList.
void ResourceMananger::AddAudio(DBMusic id, ClipPtr clip) {
    if (!keyValuePairs) keyValuePairs.emplace();
    keyValuePairs->emplace_back(id, std::move(clip));
}

// Scans in list order and stops at the first row with the id, even if that row has no clip. With
// rows (A, null) and (A, clip), asking for A logs a miss and returns null.
ResourceMananger::ClipPtr ResourceMananger::GetAudioClip(DBMusic id) {
    if (keyValuePairs)
        for (const AudioObJ& row : *keyValuePairs)
            if (row.ID == id) return orMiss(row.audioClip, "没有  " + DBMusicName(id));
    engine::log::error("没有  " + DBMusicName(id));
    return nullptr;
}

// Drops the tables' shared references; templates, sprites and clips still held elsewhere stay
// alive. _resourceMananger is left as it is.
void ResourceMananger::Reset() {
    UIPrefabDic.reset();
    WeaponIconDic.reset();
    WeaponPrefabDic.clear();
    ShowWeaponObjsDic.clear();
    SceneSpritesDic.clear();
    ParShopSpritesDic.clear();
    EquipSpritesDic.clear();
    keyValuePairs.reset();
    WaveDic.clear();
    PalyerDic.clear();
}

// The component started last becomes the published one. The tables are static, so they don't
// depend on this object's life.
void ResourceMananger::onStarted() {
    _resourceMananger = this;
    world().keepAcrossLoads(&object());
}
