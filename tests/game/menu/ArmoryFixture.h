#pragma once
// The armory pages as the game ships them (the pages template from content/) under a canvas,
// carried by a recording hub, over the game manager as the first scene starts it (the shipped
// data asset, a scratch save, recording services). The test prepares the save, then open()
// starts the manager, places the pages and runs the hub's set-up. Sounds, panel keys, tips,
// server and analytics events are recorded.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/asset/AssetDatabase.h"
#include "engine/scene/SceneDocument.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteAssets.h"
#include "engine/ui/UiSystem.h"
#include "engine/visual/VisualComponents.h"
#include "game/core/Components.h"
#include "game/core/panels/UIEventListener.h"
#include "game/menu/MenuComponents.h"
#include "game/menu/armory/ArmoryHost.h"
#include "game/menu/armory/ArmoryPages.h"
#include "tests/game/core/GameManangerFixture.h"

namespace armorytest {

// The hub as the armory sees it: the tab state and counts of what the armory asked of it.
class RecordingHost final : public engine::Component, public ArmoryHost {
    ENGINE_COMPONENT(RecordingHost)
public:
    template <class F>
    static void describe(F&) {}

    ClassEnum::EquipType equipType() const override { return tab; }
    void equipType(ClassEnum::EquipType type) override { tab = type; }
    void FreshGold() override { ++freshGold; }
    void FreshFight() override { ++freshFight; }
    void NextNov() override { ++nextNov; }
    std::optional<int> novId() const override { return guideStep; }
    void SetTalentShop(bool shown) override { talentDots.push_back(shown); }
    void SetEquipShop(bool shown) override { equipDots.push_back(shown); }

    ClassEnum::EquipType tab = ClassEnum::EquipType::None;
    std::optional<int> guideStep;  // none: no guide runs
    int freshGold = 0, freshFight = 0, nextNov = 0;
    std::vector<bool> talentDots, equipDots;
};

class ArmoryTest : public gamemanagertest::GameManangerTest {
protected:
    void SetUp() override {
        GameManangerTest::SetUp();
        engine::registerVisualComponents();
        registerCoreComponents();
        registerMenuComponents();
        engine::registerSpriteAssets(assets);
        engine::Tweens::of(world);
        engine::UiSystem::install(world);
        input = world.findService<engine::Input>();
        input->setScreenSize(1280, 720);
        framework->onPlaySound = [this](GameMananger&, DBMusic id) { sounds.push_back(id); };
    }

    // Starts the manager (the save as the test left it), places the pages and runs the set-up.
    ArmoryPages& open() {
        start();
        canvas = engine::RectTransform::create(world, "Canvas");
        canvas->object().setTag("Canvas");
        canvas->object().addComponent<engine::Canvas>()->setScaleMode(engine::Canvas::ScaleMode::ConstantPixelSize);
        engine::Object* placed = world.instantiate(assets.load<engine::Template>("Prefabs/ArmoryPages")->root(),
                                                   &canvas->transform());
        host = world.createObject("Hub")->addComponent<RecordingHost>();
        pages = placed->getComponent<ArmoryPages>();
        world.step(gamemanagertest::kFrame);
        pages->SetUp(*host, *host);
        return *pages;
    }

    // The owned guns (id, level, fragments, grade).
    void own(std::vector<ClassEnum::WeaponData> guns) { player().weaponDatas = std::move(guns); }
    static ClassEnum::WeaponData gun(int id, int lv, int count, int grade) {
        ClassEnum::WeaponData g(id, lv, grade);
        g.count = count;
        return g;
    }

    static void tap(engine::Object* widget) {
        ASSERT_NE(widget, nullptr);
        UIEventListener::Get(*widget).OnClick.invoke(widget);
    }
    // Frames until the click lock of a bounce has passed.
    void settle() { run(0.2); }

    std::size_t countSounds(DBMusic id) const { return static_cast<std::size_t>(std::count(sounds.begin(), sounds.end(), id)); }
    std::size_t countServer(const std::string& name) const {
        std::size_t n = 0;
        for (const auto& e : services->serverEvents) n += e.first == name ? 1 : 0;
        return n;
    }
    std::size_t countAdjust(AdjustEventType type) const {
        std::size_t n = 0;
        for (const auto& e : services->events) n += e.first == type ? 1 : 0;
        return n;
    }
    std::size_t countPanels(ClassEnum::UIType type) const {
        return static_cast<std::size_t>(std::count(framework->openedPanels.begin(), framework->openedPanels.end(), type));
    }

    engine::AssetDatabase assets{VORTANE_CONTENT_DIR "/Resources"};
    engine::Input* input = nullptr;
    engine::RectTransform* canvas = nullptr;
    RecordingHost* host = nullptr;
    ArmoryPages* pages = nullptr;
    std::vector<DBMusic> sounds;
};

}  // namespace armorytest
