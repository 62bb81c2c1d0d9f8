/*
 * Checks how resources are registered and looked up by key, through the static ResourceMananger
 * and through the Resource holder of a scene. Creating a holder turns its lists into the
 * registry's maps, so the lists have to be filled before its object becomes active. Lookups then
 * return the first entry registered for a key, or log an error and return null. The last tests run
 * with an AppContext and real content, covering the level bundles, the lifetime of level templates
 * and the audio folder.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/audio/AudioTypes.h"
#include "engine/core/Log.h"
#include "engine/loop/AppContext.h"
#include "game/core/resources/LoadPlayerWaveAb.h"
#include "game/core/resources/Resource.h"
#include "tests/game/core/RuntimeFixture.h"

namespace {

using ClassEnum::UIType;

// The marker is stored as the root's tag, so two templates with the same object name still differ;
// without a marker the tag is "Untagged".
std::shared_ptr<const engine::Template> templateNamed(const std::string& objectName, const std::string& marker = {}) {
    auto root = std::make_unique<engine::Object>(objectName);
    root->setTag(marker.empty() ? "Untagged" : marker);
    return std::make_shared<engine::Template>(std::move(root));
}

// The name is a whole path, as the holder derives its key from the part after the last slash:
// "Sprites/Scenes/Level1" is found as "Level1".
std::shared_ptr<const engine::Sprite> spriteNamed(const std::string& path) {
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->setName(path);
    return sprite;
}

// One lookup that must fail, with the exact text it must log. The lambda reduces the result to a
// bool, so getters with different return types fit into one table.
struct MissCase {
    std::string name;
    std::function<bool()> lookupFindsSomething;
    std::string line;
};

class ResourceManangerTest : public coretest::RuntimeTest {};

TEST_F(ResourceManangerTest, EveryLookupMissReturnsNoneWithItsOwnLine) {
    // The keys are ones nothing was registered for. DBMusic has no member for 0, so that line ends
    // in the bare number, while a known sound ends in its name.
    const MissCase cases[] = {
        {"UiObj", [] { return ResourceMananger::GetUIObj(UIType::UITaskPanel) != nullptr; }, "未包含此ui对象"},
        {"WeaponIcon", [] { return ResourceMananger::GetWeaponIconSprite(GunType::AUG) != nullptr; }, "未包含此sprite => AUG"},
        {"WeaponPrefab", [] { return ResourceMananger::GetWeaponPrefab("Gun7") != nullptr; }, "未包含此gameobject => Gun7"},
        {"ShowWeapon", [] { return ResourceMananger::GetShowWeaponObjs("Gun8") != nullptr; }, "未包含此gameobject => Gun8"},
        {"SceneSprite", [] { return ResourceMananger::GetSceneSprites("Level9") != nullptr; }, "未包含此Sprite => Level9"},
        {"ParShop", [] { return ResourceMananger::GetParShopSprites(12) != nullptr; }, "未包含此sprite => 12"},
        {"Equip", [] { return ResourceMananger::GetEquipSprites("Helmet") != nullptr; }, "未包含此sprite => Helmet"},
        {"Audio", [] { return ResourceMananger::GetAudioClip(DBMusic::Win) != nullptr; }, "没有  Win"},
        {"AudioNoMember", [] { return ResourceMananger::GetAudioClip(static_cast<DBMusic>(0)) != nullptr; }, "没有  0"},
        {"Wave", [] { return ResourceMananger::GetWaveObj(3) != nullptr; }, "暂未有此id的对象=》》》》3"},
        {"Player", [] { return ResourceMananger::GetPalyerObj(4) != nullptr; }, "暂未有此id的对象=》》》》4"},
    };
    for (const MissCase& c : cases) {
        // A new capture for each case makes the count below apply to that lookup alone: exactly
        // one line for each miss.
        engine::LogCapture log;
        EXPECT_FALSE(c.lookupFindsSomething()) << c.name;
        // The checks after this read lines[0], so an empty log has to end the test first.
        ASSERT_EQ(log.lines.size(), 1u) << c.name;
        EXPECT_EQ(log.lines[0].text, c.line) << c.name;
        EXPECT_EQ(log.lines[0].level, engine::LogLevel::Error) << c.name;
    }
}

// Adding under a key that is already taken leaves the old value in place. The second template has
// the same name as the first, so only comparing pointers shows which of them was kept.
TEST_F(ResourceManangerTest, EntryByEntryMapsKeepTheFirstValueAndTheClipListItsFirstRow) {
    auto first = templateNamed("Gun1");
    ResourceMananger::AddWeaponPrefab("Gun1", first);
    ResourceMananger::AddWeaponPrefab("Gun1", templateNamed("Gun1"));
    EXPECT_EQ(ResourceMananger::GetWeaponPrefab("Gun1"), first);

    auto clip = std::make_shared<engine::AudioClip>(engine::AudioClip::silent("Win", 1.0));
    ResourceMananger::AddAudio(DBMusic::Win, clip);
    ResourceMananger::AddAudio(DBMusic::Win, std::make_shared<engine::AudioClip>(engine::AudioClip::silent("Win2", 1.0)));
    EXPECT_EQ(ResourceMananger::GetAudioClip(DBMusic::Win), clip);
}

// A holder built from lists the way the first scene's data gives them.
class ResourceHolderTest : public coretest::RuntimeTest {
protected:
    // Runs fill after the component is added and before its object is activated, the only point at
    // which the lists can be set and still reach the registry.
    Resource* makeHolder(const std::function<void(Resource&)>& fill) {
        engine::Object* holder = world.createObject("Resource");
        holder->setActive(false);  // created (and the registry filled) once the lists are in
        Resource* r = holder->addComponent<Resource>();
        fill(*r);
        holder->setActive(true);
        return r;
    }
};

TEST_F(ResourceHolderTest, CreationFillsTheRegistryFirstInListOrderWinning) {
    auto taskA = templateNamed("UITaskPanel", "A");
    auto taskB = templateNamed("UITaskPanel", "B");
    auto ak = spriteNamed("Sprites/Guns/AK47");
    auto levelA = spriteNamed("Sprites/Scenes/Level1");
    auto levelB = spriteNamed("Other/Level1");
    auto effect3 = spriteNamed("ParShop/3");
    auto clip = std::make_shared<engine::AudioClip>(engine::AudioClip::silent("Clik", 0.1));
    // Capturing starts before the holder is made, because the line about the bad effect name is
    // logged during creation.
    engine::LogCapture log;
    Resource* holder = makeHolder([&](Resource& r) {
        // The first two share a key, so taskA wins over taskB. "NotAPanel" matches no UIType and
        // is left out, which is why UIdic ends up with one entry.
        r.UIPanelObjs = {taskA, taskB, templateNamed("NotAPanel")};
        r.WeaponSprites = {ak};
        r.SceneSprites = {levelA, levelB};
        // The effect id is the number after the last slash, so "ParShop/3" gets key 3, while
        // "three" cannot be converted and is only logged.
        r.ParShopSprites = {effect3, spriteNamed("ParShop/three")};
        r.AudioDic = {AudioObJ(DBMusic::Clik, clip)};
    });
    EXPECT_EQ(Resource::Get(), holder);
    EXPECT_EQ(holder->SaveManangr.get(), store_.get());
    EXPECT_TRUE(log.contains("\"three\" is not a decimal effect number"));

    EXPECT_EQ(ResourceMananger::GetUIObj(UIType::UITaskPanel), taskA);
    EXPECT_EQ(holder->UIdic.size(), 1u);
    EXPECT_EQ(ResourceMananger::GetWeaponIconSprite(GunType::AK47), ak);
    EXPECT_EQ(ResourceMananger::GetSceneSprites("Level1"), levelA);
    EXPECT_EQ(ResourceMananger::GetParShopSprites(3), effect3);
    EXPECT_EQ(ResourceMananger::GetAudioClip(DBMusic::Clik), clip);
    // Emptied so that the line checked next can only come from the lookup in between.
    log.clear();
    EXPECT_EQ(ResourceMananger::GetUIObj(UIType::UIPrizePanel), nullptr);
    EXPECT_TRUE(log.contains("未包含此ui对象"));
}

TEST_F(ResourceHolderTest, HolderLookupsMissWithTheirLinesAndNeverIndexOutOfRange) {
    auto flag = spriteNamed("State/CN_86");
    Resource* holder = makeHolder([&](Resource& r) {
        r.RankSprites = {StateSprite(86, flag, "CN_86")};
        r.skillSprites = {SkillSprite(SkillType::Gold, spriteNamed("Skills/Gold"))};
        r.ShotEffects = {ShotEffects(2, templateNamed("特效2"))};
    });
    engine::LogCapture log;
    EXPECT_EQ(holder->GetstateSprite("CN_86"), flag);
    // Names are compared with case, so "cn_86" misses although "CN_86" is listed.
    EXPECT_EQ(holder->GetstateSprite("cn_86"), nullptr);
    EXPECT_TRUE(log.contains("未包含此特效====》 cn_86"));
    EXPECT_NE(holder->GetShotEffects(2), nullptr);
    EXPECT_EQ(holder->GetShotEffects(5), nullptr);
    EXPECT_TRUE(log.contains("未包含此特效====》 5"));
    EXPECT_NE(holder->GetSkillSprite(SkillType::Gold), nullptr);
    EXPECT_EQ(holder->GetSkillSprite(SkillType::Seckill), nullptr);
    EXPECT_TRUE(log.contains("未包含此sprite => Seckill"));
    EXPECT_EQ(holder->GetMaterials(), nullptr);
    // The four errors are the misses for cn_86, 5 and Seckill, plus GetMaterials, for which the
    // holder was given nothing. The successful lookups log no error.
    EXPECT_EQ(log.errorCount(), 4);
}

TEST_F(ResourceHolderTest, StartingOpensBothLevelBundlesAndTheHolderOutlivesItsScene) {
    // Added before the holder exists, so that the content paths are in place by the time it starts
    // and opens the bundles.
    world.addService<engine::AppContext>(engine::CommandLine{}, engine::Settings{},
                                         engine::Paths{dir_.path() / "data", VORTANE_CONTENT_DIR});
    engine::LogCapture log;
    Resource* holder = makeHolder([](Resource&) {});
    // Activation alone is not enough here: the holder's start needs frames to run before the
    // loader is looked at.
    frames(5);
    LoadPlayerWaveAb* loader = holder->LoadPlayerWaveAb.get();
    ASSERT_NE(loader, nullptr);
    EXPECT_EQ(loader, &LoadPlayerWaveAb::Get(world));
    EXPECT_TRUE(loader->isLoaded());
    EXPECT_EQ(loader->playerABPath, "playerprefab/playerprefab.ab");
    EXPECT_EQ(loader->waveABPath, "waveprefab/waveprefab.ab");
    EXPECT_EQ(log.errorCount(), 0);

    EXPECT_NE(loader->LoadWaveObj("Wave1"), nullptr);
    EXPECT_NE(loader->LoadPlayerObj("Player1", ClassEnum::ResourceType::One), nullptr);
    // A level's templates live as long as their user holds them: kept by the loader or the
    // bundle, every level of a long session stayed in memory.
    std::weak_ptr<const engine::Template> wave = loader->LoadWaveObj("Wave2");
    // The returned shared pointer is a temporary that ends with this statement. The weak pointer
    // has therefore expired by the next line, unless something else still holds the template.
    std::weak_ptr<const engine::Template> path = loader->LoadPlayerObj("Player2", ClassEnum::ResourceType::One);
    EXPECT_TRUE(wave.expired());
    EXPECT_TRUE(path.expired());
    EXPECT_EQ(loader->LoadWaveObj("Wave999"), nullptr);  // past the last level
    EXPECT_TRUE(log.contains("没有包含次AB  Wave999"));

    // The next scene has no objects at all, so a holder or loader found after the change must have
    // been carried over and not created again by the scene.
    engine::SceneDocument next{"Next", engine::Json::parse(R"({"objects": []})")};
    world.replaceScene(next);
    frame();
    EXPECT_EQ(Resource::Get(), holder);
    EXPECT_EQ(&LoadPlayerWaveAb::Get(world), loader);
}

TEST_F(ResourceHolderTest, TheClipFolderHoldsOneClipPerSoundNamedAsItsMember) {
    auto& app = world.addService<engine::AppContext>(engine::CommandLine{}, engine::Settings{},
                                                     engine::Paths{dir_.path() / "data", VORTANE_CONTENT_DIR});
    engine::registerAudioTypes(app.assets);
    Resource* holder = makeHolder([](Resource&) {});
    engine::LogCapture log;
    holder->LoadAudio();
    ASSERT_EQ(holder->AudioDic.size(), 50u);  // every sound, and the enemies' shot (no member: id 0, first)
    EXPECT_EQ(static_cast<int>(holder->AudioDic[0].ID), 0);
    EXPECT_EQ(holder->AudioDic[0].audioClip->name(), "Audio/Npcshot");
    // Index 0 is the shot without a member, so member ids run one behind the index: index 1 has id
    // 100000 and index 49 has id 100048.
    for (int i = 1; i < 50; ++i) {
        EXPECT_EQ(static_cast<int>(holder->AudioDic[i].ID), 100000 + i - 1);
        EXPECT_EQ(holder->AudioDic[i].audioClip->name(), "Audio/" + DBMusicName(holder->AudioDic[i].ID));
    }
    EXPECT_EQ(log.errorCount(), 0);
    // A folder that does not exist must be logged and must leave the panel list at the size it
    // had.
    const auto before = holder->UIPanelObjs.size();
    holder->LoadUIPanelObj("NoSuchFolder");
    EXPECT_TRUE(log.contains("不存在这个文件夹"));
    EXPECT_EQ(holder->UIPanelObjs.size(), before);
}

}  // namespace
