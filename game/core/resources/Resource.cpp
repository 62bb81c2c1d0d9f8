/*
 * Holds the game's asset lists and turns them into lookups by key, name or number. On creation it
 * matches templates and sprites to enum names and hands the results to the ResourceMananger
 * registry; on start it gets the level bundles opening. The Get methods scan their lists directly,
 * while the Load methods refill lists from resource folders. Refilling a list does not repeat the
 * registration done on creation.
 */
#include "game/core/resources/Resource.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <optional>
#include <typeindex>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/loop/AppContext.h"
#include "engine/scene/World.h"
#include "game/core/data/EnumNames.h"
#include "game/core/resources/LoadPlayerWaveAb.h"
#include "game/core/resources/ResourceMananger.h"
#include "game/core/save/SaveManangr.h"

engine::Handle<Resource> Resource::resource;

namespace {

// A whole decimal integer, or nothing.
std::optional<int> parseInt(std::string_view text) {
    // The whole text must be used up: "12" gives 12 and "-3" gives -3, but "12a", "+5", an empty
    // text and a number too big for int give nothing.
    int value = 0;
    const char* end = text.data() + text.size();
    auto [at, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || at != end || text.empty()) return std::nullopt;
    return value;
}

// The number written after the first `marker` of `name`, up to the next `marker` or the end.
std::optional<int> numberAfter(std::string_view name, std::string_view marker) {
    // With the marker "_", "flag_7_red" gives 7, while "a_b_3" gives nothing because only the "b"
    // after the first marker is read. The marker's size is in bytes, so a multi-byte character
    // such as "效" is skipped whole.
    const auto first = name.find(marker);
    if (first == std::string_view::npos) return std::nullopt;
    const auto from = first + marker.size();
    const auto next = name.find(marker, from);
    return parseInt(name.substr(from, next == std::string_view::npos ? std::string_view::npos : next - from));
}

// An asset's own name: a template's object name, otherwise the last part of its resource path.
std::string shortName(const engine::Asset& asset) {
    // A template goes by its root object's name; a sprite stored as "Icons/Gun1" goes by "Gun1".
    if (auto* t = dynamic_cast<const engine::Template*>(&asset)) return t->root().name();
    const std::string& path = asset.name();
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Loads the assets of kind T directly inside one resource folder, in name order. The order is by
// characters, so "Gun10" comes before "Gun2". Subfolders are not entered, and a folder that can't
// be opened gives an empty list.
template <class T>
std::vector<std::shared_ptr<const T>> assetsOf(engine::AssetDatabase& db, const std::string& folder) {
    std::vector<std::string> stems;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(db.resourcesDir() / folder, ec))
        if (entry.is_regular_file()) stems.push_back(entry.path().stem().string());
    // Directory order is unspecified, so sorting makes the result repeatable. It also brings equal
    // stems together for unique: files "a.png" and "a.json" lead to a single load of "a".
    std::sort(stems.begin(), stems.end());
    stems.erase(std::unique(stems.begin(), stems.end()), stems.end());
    std::vector<std::shared_ptr<const T>> out;
    for (const std::string& stem : stems) {
        // The cast filters out whatever is not of kind T, so a folder of mixed kinds is fine.
        auto asset = std::dynamic_pointer_cast<const T>(db.load(std::type_index(typeid(T)), folder + "/" + stem, false));
        if (asset) out.push_back(std::move(asset));
    }
    return out;
}

}  // namespace

void Resource::onCreated() {
    // The newest holder takes over the static handle, which onDestroyed uses to tell whether it is
    // still the current one.
    resource = this;
    // The lists are read for the whole process, long after the first scene is replaced.
    world().keepAcrossLoads(&object());
    SaveManangr = ::SaveManangr::Get(world());

    UIdic.clear();
    // A name's position gives its enum value: with kFirst at 0, the third name becomes key 2. The
    // enum's values therefore have to be consecutive and in the order of the names. The first
    // template with a matching root name wins, and a key without one gets no entry.
    for (std::size_t i = 0; i < EnumNames<ClassEnum::UIType>::kNames.size(); ++i) {
        const auto key = static_cast<ClassEnum::UIType>(EnumNames<ClassEnum::UIType>::kFirst + static_cast<int>(i));
        for (const TemplatePtr& t : UIPanelObjs)
            if (t && t->root().name() == EnumNames<ClassEnum::UIType>::kNames[i]) {
                UIdic.emplace(key, t);
                break;
            }
    }
    WeaponIconDic.clear();
    for (std::size_t i = 0; i < EnumNames<GunType>::kNames.size(); ++i) {
        const auto key = static_cast<GunType>(EnumNames<GunType>::kFirst + static_cast<int>(i));
        // Sprites are matched by the last part of their path, otherwise following the same
        // first-match rule as the panels.
        for (const SpritePtr& s : WeaponSprites)
            if (s && shortName(*s) == EnumNames<GunType>::kNames[i]) {
                WeaponIconDic.emplace(key, s);
                break;
            }
    }
    ResourceMananger::AddUIPrefab(UIdic);
    ResourceMananger::AddWeaponIconPrefab(WeaponIconDic);

    // From here on the list entries are registered one by one under their own names, with empty
    // slots passed over.
    for (const TemplatePtr& t : WeaponPrefab)
        if (t) ResourceMananger::AddWeaponPrefab(t->root().name(), t);
    for (const TemplatePtr& t : ShowWeaponObjs)
        if (t) ResourceMananger::AddShowWeaponObjs(t->root().name(), t);
    for (const SpritePtr& s : SceneSprites)
        if (s) ResourceMananger::AddSceneSprites(shortName(*s), s);
    for (const SpritePtr& s : EquipSprites)
        if (s) ResourceMananger::AddEquipSprites(shortName(*s), s);
    for (const SpritePtr& s : ParShopSprites) {
        if (!s) continue;
        const std::string name = shortName(*s);
        // A sprite named "12" is registered under 12; one named "icon12" is logged and left out.
        if (auto id = parseInt(name)) ResourceMananger::AddParShopSprites(*id, s);
        else engine::log::error("ParShopSprites: \"" + name + "\" is not a decimal effect number; skipped");
    }
    ResourceMananger::SetAudioList(AudioDic);
}

void Resource::onStarted() {
    ::LoadPlayerWaveAb& loader = ::LoadPlayerWaveAb::Get(world());
    // The member has the same name as its class and hides it here, which is why the class is
    // written with a leading "::".
    LoadPlayerWaveAb = &loader;
    // Info returns at once when the loaders exist, so another holder starting later does not open
    // the bundles again.
    loader.Info();
}

void Resource::onDestroyed() {
    // A holder that has been replaced must leave the registry alone, because the entries now there
    // belong to its successor.
    if (resource.get() != this) return;
    resource.reset();
    // The registry's entries came from this holder. Templates hold components, whose handles must
    // be released while the world is still there; left in the registry's static maps they would
    // be freed only after the handle table at process exit.
    ResourceMananger::Reset();
}

Resource::SpritePtr Resource::GetSkillSprite(SkillType type) const {
    // The first row of the type wins, even if its sprite is null; the log line is only for a type
    // with no row.
    for (const SkillSprite& row : skillSprites)
        if (row.SkillType == type) return row.skillsprite;
    const std::string_view name = enumName(type);
    // A value without an enum name is logged as its number, so the line still tells which one was
    // asked for.
    engine::log::error(engine::log::concat("未包含此sprite => ",
                                           name.empty() ? std::to_string(static_cast<int>(type)) : std::string(name)));
    return nullptr;
}

Resource::TemplatePtr Resource::GetShotEffects(int id) const {
    // Effect ids need not be consecutive, so the rows are searched rather than indexed.
    for (const ::ShotEffects& row : ShotEffects)
        if (row.id == id) return row.effect;
    engine::log::error(engine::log::concat("未包含此特效====》 ", id));
    return nullptr;
}

Resource::SpritePtr Resource::GetstateSprite(const std::string& id) const {
    // The key is the sprite's full short name, such as "flag_7", not the number the rows are
    // sorted by.
    for (const StateSprite& row : RankSprites)
        if (row.name == id) return row.sprite;
    engine::log::error("未包含此特效====》 " + id);
    return nullptr;
}

Resource::MaterialPtr Resource::GetMaterials() const {
    if (TuFeimaterials.empty()) {
        engine::log::error("TuFeimaterials is empty: no material to pick");
        return nullptr;
    }
    // The pick relies on range leaving out its upper bound: with 3 materials the index has to be
    // 0, 1 or 2.
    return TuFeimaterials[static_cast<std::size_t>(engine::random::range(0, static_cast<int>(TuFeimaterials.size())))];
}

// --- List builders -------------------------------------------------------------------------------

namespace {

// The asset database, and whether `path` is a folder of it; logs the folder line when it is not.
engine::AssetDatabase* folderDatabase(engine::World& world, const std::string& path) {
    engine::AppContext* app = world.findService<engine::AppContext>();
    std::error_code ec;
    // Passing ec makes a failed check count as "not a folder" instead of throwing. A missing
    // application context ends in the same log line.
    if (!app || !std::filesystem::is_directory(app->assets.resourcesDir() / path, ec)) {
        engine::log::error("不存在这个文件夹");
        return nullptr;
    }
    return &app->assets;
}

}  // namespace

// Rebuilds the effect and flag lists from two fixed folders; the argument is ignored. Both are
// built in local lists first, so leaving early for want of a context keeps the old ones.
void Resource::LoadWaveObj(const std::string&) {
    engine::AppContext* app = world().findService<engine::AppContext>();
    if (!app) return;
    std::vector<::ShotEffects> effects;
    for (auto& t : assetsOf<engine::Template>(app->assets, "射击特效")) {
        const std::string name = t->root().name();
        if (auto id = numberAfter(name, "效")) effects.emplace_back(*id, t);
        else engine::log::error("shot effect \"" + name + "\" has no number after \"效\"; skipped");
    }
    std::vector<StateSprite> flags;
    for (auto& s : assetsOf<engine::Sprite>(app->assets, "State")) {
        const std::string name = shortName(*s);
        if (auto id = numberAfter(name, "_")) flags.emplace_back(*id, s, name);
        else engine::log::error("flag \"" + name + "\" has no number after \"_\"; skipped");
    }
    // Rows with equal ids stay in name order, and as the lookups take the first match, a duplicate
    // id gives the same asset on each run.
    std::stable_sort(effects.begin(), effects.end(), [](const auto& a, const auto& b) { return a.id < b.id; });
    std::stable_sort(flags.begin(), flags.end(), [](const auto& a, const auto& b) { return a.id < b.id; });
    ShotEffects = std::move(effects);
    RankSprites = std::move(flags);
    engine::log::chatter(engine::log::concat("RankSprites==>>>  ", RankSprites.size()));
    engine::log::chatter(engine::log::concat("ShotEffects==>>>   ", ShotEffects.size()));
}

void Resource::LoadAudio() {
    // The list is emptied before the context is looked up, so without one it ends up empty, not
    // unchanged.
    AudioDic.clear();
    engine::AppContext* app = world().findService<engine::AppContext>();
    if (!app) return;
    // A clip whose name is not in DBMusic is filed under value 0, next to any clip that really has
    // that value. The stable sort keeps such clips in name order.
    for (auto& clip : assetsOf<engine::AudioClip>(app->assets, "Audio"))
        AudioDic.emplace_back(enumFromName<DBMusic>(shortName(*clip)).value_or(static_cast<DBMusic>(0)), clip);
    std::stable_sort(AudioDic.begin(), AudioDic.end(), [](const AudioObJ& a, const AudioObJ& b) { return a.ID < b.ID; });
}

void Resource::LoadUIPanelObj(const std::string& path) {
    // A path that is no folder leaves the present list as it was, while an existing folder without
    // templates empties it. The sprite and weapon builders below that assign their list work
    // alike.
    if (auto* db = folderDatabase(world(), path)) UIPanelObjs = assetsOf<engine::Template>(*db, path);
}

void Resource::LoadWeaponSprites(const std::string& path) {
    if (auto* db = folderDatabase(world(), path)) WeaponSprites = assetsOf<engine::Sprite>(*db, path);
}

void Resource::LoadWeaponPrefab(const std::string& path) {
    if (auto* db = folderDatabase(world(), path)) WeaponPrefab = assetsOf<engine::Template>(*db, path);
}

void Resource::LoadShowWeaponObjs(const std::string& path) {
    if (auto* db = folderDatabase(world(), path)) ShowWeaponObjs = assetsOf<engine::Template>(*db, path);
}

void Resource::LoadSceneSprites(const std::string& path) {
    if (auto* db = folderDatabase(world(), path)) SceneSprites = assetsOf<engine::Sprite>(*db, path);
}

void Resource::LoadParShopSprites(const std::string& path) {
    if (auto* db = folderDatabase(world(), path)) ParShopSprites = assetsOf<engine::Sprite>(*db, path);
}

void Resource::LoadEquipSprites(const std::string& path) {
    if (auto* db = folderDatabase(world(), path)) {
        auto more = assetsOf<engine::Sprite>(*db, path);
        // This one appends, so calls for several folders add up; calling it twice for the same
        // folder lists its sprites twice.
        EquipSprites.insert(EquipSprites.end(), more.begin(), more.end());
    }
}
