// The settings panel as the game ships it (its template from content/, opened by key through the
// panel manager) in a world with the game manager, a recording ad front and a scenes folder: the
// sensitivity shown and stored, the clamp of a bad saved value, the switches reaching the audio
// service, the pause while open and the ways out, in the menu and in a battle.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "engine/asset/AssetDatabase.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/ui/SpriteAssets.h"
#include "game/core/audio/AudioMananger.h"
#include "game/core/BattleHooks.h"
#include "game/core/GameMananger.h"
#include "game/core/panels/UISettingPanel.h"
#include "game/core/panels/UiMananger.h"
#include "tests/game/core/RecordingGameServices.h"
#include "tests/game/core/RuntimeFixture.h"

namespace {

using ClassEnum::UIType;

// What the settings panel asks of the battle, recorded.
class PanelBattleHooks final : public BattleHooks {
public:
    void applySensitivity() override { ++sensitivityApplied; }
    bool confirmHeroExit(std::function<void()> leave) override {
        if (!hasConfirmation) return false;
        pendingLeave = std::move(leave);
        return true;
    }
    bool hasConfirmation = true;
    int sensitivityApplied = 0;
    std::function<void()> pendingLeave;
};

class UISettingPanelTest : public coretest::RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        engine::registerSpriteAssets(assets);
        scenes_ = dir_.path() / "Scenes";
        std::filesystem::create_directories(scenes_);
        std::ofstream(scenes_ / "StartScene.json")
            << R"({"name": "StartScene", "objects": [{"name": "Menu"}]})";
        world.setScenesFolder(scenes_);
        world.setAsyncLoadFrames(2);
        services = &world.addServiceAs<GameServices, RecordingGameServices>();
        hooks = &world.addServiceAs<BattleHooks, PanelBattleHooks>();
        addClip(DBMusic::Clik);
        addClip(DBMusic::UIBg);
        addClip(DBMusic::Run);
        ResourceMananger::AddUIPrefab({{UIType::UISettingPanel, assets.load<engine::Template>("Prefabs/UISettingPanel")}});
        makeCanvas();
        game = world.createObject("GameMananger")->addComponent<GameMananger>();
        frame();  // the manager starts the panel manager
        record().tili = 10;
        record().Sensitivity = 10;
    }
    void addClip(DBMusic id) {
        ResourceMananger::AddAudio(id, std::make_shared<engine::AudioClip>(engine::AudioClip::silent(DBMusicName(id), 0.5)));
    }

    // Opens the panel by key, as the menu's and the battle screen's settings buttons do.
    UISettingPanel& open() {
        UiMananger::Get(world).OpenUi(UIType::UISettingPanel);
        auto* panel = dynamic_cast<UISettingPanel*>(UiMananger::Get(world).GetUibasic(UIType::UISettingPanel));
        EXPECT_NE(panel, nullptr);
        frames(10);  // the pop-in plays on real time while the game is paused
        return *panel;
    }
    // The next opening makes the panel anew and so reads the save, as in a new scene.
    void freshPanel() {
        if (UiBasic* old = UiMananger::Get(world).GetUibasic(UIType::UISettingPanel)) world.destroy(&old->object());
        frame();
    }
    void inBattle(ClassEnum::GameType mode) {
        UiMananger::Get(world).SetCurretnType(UIType::UICon);
        game->GetGameType(mode);
    }
    static void click(const engine::Handle<engine::Button>& button) {
        ASSERT_NE(button.get(), nullptr);
        button->onClick().invoke();
    }
    double timeScale() const { return world.time().timeScale; }
    std::string activeScene() const { return world.activeScene().name(); }

    engine::AssetDatabase assets{VORTANE_CONTENT_DIR "/Resources"};
    RecordingGameServices* services = nullptr;
    PanelBattleHooks* hooks = nullptr;
    GameMananger* game = nullptr;

private:
    std::filesystem::path scenes_;
};

TEST_F(UISettingPanelTest, OpensPausedShowingTheSavedSettings) {
    UISettingPanel& panel = open();
    EXPECT_TRUE(panel.object().activeInHierarchy());
    EXPECT_EQ(timeScale(), 0.0);
    EXPECT_TRUE(game->IsSetting);
    EXPECT_FLOAT_EQ(panel.slider_Speed->value(), 0.5f);
    EXPECT_EQ(panel.text_Speed->text(), "10");
    ASSERT_NE(panel.sprite_Close, nullptr);
    EXPECT_EQ(panel.image_Music->sprite(), panel.sprite_Close);  // on
    EXPECT_EQ(panel.image_Sound->sprite(), panel.sprite_Close);
}

// A slide shows at once and is stored only at the close; every way out stores it, unpauses and
// closes (in the menu, the back-to-menu button only closes).
TEST_F(UISettingPanelTest, ASlideIsStoredByEveryWayOut) {
    const struct {
        const char* name;
        engine::Handle<engine::Button> UISettingPanel::*button;
    } ways[] = {{"Yes", &UISettingPanel::btn_Yes},
                {"Close", &UISettingPanel::btn_Close},
                {"MainPage", &UISettingPanel::btn_MainPage}};
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        record().Sensitivity = 10;
        freshPanel();
        UISettingPanel& panel = open();
        panel.slider_Speed->setValue(0.73f);
        EXPECT_EQ(panel.text_Speed->text(), "14");
        EXPECT_EQ(record().Sensitivity, 10);
        click(panel.*way.button);
        EXPECT_EQ(record().Sensitivity, 14);
        EXPECT_EQ(timeScale(), 1.0);
        EXPECT_FALSE(game->IsSetting);
        EXPECT_FALSE(panel.object().activeSelf());
        EXPECT_EQ(record().tili, 10) << "the menu's way back costs nothing";
    }
}

// Whatever the slider stood at when the panel was made, a slide to any value is shown and kept.
TEST_F(UISettingPanelTest, ASlideToEitherEndIsKept) {
    for (float end : {0.0f, 1.0f}) {
        SCOPED_TRACE(end);
        record().Sensitivity = 10;
        freshPanel();
        UISettingPanel& panel = open();
        panel.slider_Speed->setValue(end);
        EXPECT_EQ(panel.text_Speed->text(), end == 0.0f ? "0" : "20");
        click(panel.btn_Yes);
        EXPECT_EQ(record().Sensitivity, end == 0.0f ? 0 : 20);
    }
}

TEST_F(UISettingPanelTest, StepsAreStoredAtOnceAndStopAtTheEnds) {
    UISettingPanel& panel = open();
    for (int expected : {8, 6, 4, 2, 0}) {
        click(panel.btn_Reduce);
        EXPECT_EQ(record().Sensitivity, expected);
        EXPECT_EQ(panel.text_Speed->text(), std::to_string(expected));
    }
    click(panel.btn_Reduce);
    EXPECT_EQ(panel.slider_Speed->value(), 0.0f);
    EXPECT_EQ(record().Sensitivity, 0);

    panel.slider_Speed->setValue(0.95f);
    click(panel.btn_Add);
    EXPECT_EQ(panel.slider_Speed->value(), 1.0f);
    EXPECT_EQ(record().Sensitivity, 20);
    click(panel.btn_Add);
    EXPECT_EQ(record().Sensitivity, 20);
}

TEST_F(UISettingPanelTest, ASavedSensitivityOutsideTheSliderIsClampedAndStored) {
    const struct {
        int saved;
        float slider;
        int kept;
    } cases[] = {{35, 1.0f, 20}, {-4, 0.0f, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.saved);
        record().Sensitivity = c.saved;
        freshPanel();
        engine::LogCapture log;
        UISettingPanel& panel = open();
        EXPECT_EQ(panel.slider_Speed->value(), c.slider);
        EXPECT_EQ(panel.text_Speed->text(), std::to_string(c.kept));
        EXPECT_TRUE(log.contains("outside 0..20"));
        click(panel.btn_Close);
        EXPECT_EQ(record().Sensitivity, c.kept);
    }
}

TEST_F(UISettingPanelTest, TheSwitchesReachTheAudioService) {
    AudioMananger& audio = AudioMananger::GetAudioMananger(world);
    engine::AudioSource* music = audio.PlayLoopAudio(DBMusic::UIBg, nullptr, "", 1.0f);
    engine::AudioSource* running = audio.PlayLoopAudio(DBMusic::Run, nullptr, "", 1.0f);
    ASSERT_TRUE(music && running);
    UISettingPanel& panel = open();

    click(panel.btn_Music);
    EXPECT_FALSE(record().MusicOpen);
    EXPECT_EQ(music->volume, 0.0f);
    EXPECT_EQ(running->volume, 1.0f);
    EXPECT_EQ(panel.image_Music->sprite(), panel.sprite_Open);

    click(panel.btn_Sound);
    EXPECT_FALSE(record().SoundOpen);
    EXPECT_EQ(running->volume, 0.0f);
    EXPECT_EQ(panel.image_Sound->sprite(), panel.sprite_Open);
    frame();
    const int plays = backend().count(engine::RecordingAudioBackend::CallKind::Play);
    click(panel.btn_Music);  // its click sound is not heard with sound off
    frame();
    EXPECT_EQ(backend().count(engine::RecordingAudioBackend::CallKind::Play), plays);
    EXPECT_TRUE(record().MusicOpen);
    EXPECT_EQ(music->volume, 1.0f);

    click(panel.btn_Sound);
    EXPECT_TRUE(record().SoundOpen);
    EXPECT_EQ(running->volume, 1.0f);
    EXPECT_EQ(panel.image_Sound->sprite(), panel.sprite_Close);
}

TEST_F(UISettingPanelTest, LeavingANormalBattleSpendsOneStaminaPointAndReturnsToTheMenu) {
    inBattle(ClassEnum::GameType::Start);
    services->ready = true;  // an interstitial is shown on the way out
    UISettingPanel& panel = open();
    panel.slider_Speed->setValue(0.73f);
    click(panel.btn_MainPage);
    EXPECT_EQ(services->interstitialsShown, 1);
    EXPECT_EQ(timeScale(), 0.0) << "paused for the interstitial";
    EXPECT_EQ(record().tili, 9);
    EXPECT_FALSE(game->IsSetting);
    EXPECT_EQ(record().Sensitivity, 14) << "kept on this way out too";
    EXPECT_EQ(hooks->sensitivityApplied, 1);
    frames(10);
    EXPECT_EQ(activeScene(), "StartScene");  // the menu hub sets the time scale back to 1 (its own tests)
}

TEST_F(UISettingPanelTest, LeavingAHeroBattleWaitsForTheConfirmation) {
    inBattle(ClassEnum::GameType::Hero);
    UISettingPanel& panel = open();
    click(panel.btn_MainPage);
    EXPECT_FALSE(panel.object().activeSelf());
    ASSERT_TRUE(hooks->pendingLeave);
    frames(10);
    EXPECT_NE(activeScene(), "StartScene");
    EXPECT_EQ(record().tili, 10);

    hooks->pendingLeave();
    EXPECT_EQ(record().tili, 9);
    frames(10);
    EXPECT_EQ(activeScene(), "StartScene");
}

TEST_F(UISettingPanelTest, AHeroBattleWithoutAConfirmationLeavesAtOnce) {
    inBattle(ClassEnum::GameType::Hero);
    hooks->hasConfirmation = false;
    UISettingPanel& panel = open();
    click(panel.btn_MainPage);
    EXPECT_EQ(record().tili, 9);
    frames(10);
    EXPECT_EQ(activeScene(), "StartScene");
}

}  // namespace
