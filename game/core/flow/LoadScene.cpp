#include "game/core/flow/LoadScene.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/TextFormat.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/data/Data.h"
#include "game/core/GameMananger.h"
#include "game/core/MyGame.h"
#include "game/core/resources/ResourceMananger.h"
#include "game/core/data/STR.h"

static_assert(static_cast<int>(STR::Hita) == LoadScene::kFirstHint && static_cast<int>(STR::Hito) == LoadScene::kLastHint,
              "the loading screen's hints are the text ids Hita to Hito");

namespace {

constexpr float kActivationProgress = 0.9f;  // an engine load held back from activation stops here
constexpr int kFullCount = 100;

}  // namespace

void LoadScene::CutScene(engine::World& world, const std::string& Scenename) {
    if (GameMananger::Instance) GameMananger::Instance->InstanceGameData();
    world.loadScene(Scenename);
}

void LoadScene::NotClearDataCutScene(engine::World& world, const std::string& SceneName) { world.loadScene(SceneName); }

void LoadScene::onStarted() {
    if (engine::Slider* bar = PercentSlider.get()) bar->setValue(0.0f);
    const std::string scene = levelScene();
    startRoutine(AsyLoadScene(scene), "AsyLoadScene");
    if (engine::Image* i = icon.get()) {
        i->setNativeSize();
        i->transform().setLocalScale(engine::Vector3(kIconScale));
    }
    if (engine::Text* hint = _describleText.get())
        hint->setText(MyGame::GetStrLanguage(static_cast<STR>(RandomHint())));
    if (GameMananger::Instance) GameMananger::Instance->_IsResurgence = false;  // a new battle may revive again
}

int LoadScene::RandomHint() { return engine::random::range(kFirstHint, kLastHint + 1); }

std::string LoadScene::levelScene() {
    const int level = GameMananger::Instance ? GameMananger::Instance->GetSceneIndex() : 0;
    const ::SceneData* row = Data::GetSceneData(level);
    if (!row) {
        engine::log::error(engine::log::concat("LoadScene: level ", level, " has no row in the level table; back to StartScene"));
        return "StartScene";
    }
    if (!world().hasScene(row->SceneName)) {
        engine::log::error(engine::log::concat("LoadScene: the scene \"", row->SceneName, "\" of level ", level,
                                               " is not in the build; back to StartScene"));
        return "StartScene";
    }
    if (engine::Image* picture = image_Scene.get()) {
        if (auto sprite = ResourceMananger::GetSceneSprites(row->SceneName)) {
            picture->setSprite(std::move(sprite));
            picture->setColor(engine::Color::white());  // the frame's placeholder colour would tint it
        }
    }
    return row->SceneName;
}

void LoadScene::showBar(float value, const std::string& percent) {
    if (engine::Slider* bar = PercentSlider.get()) bar->setValue(value);
    if (engine::Text* text = text_Percent.get()) text->setText(percent);
}

engine::Routine LoadScene::AsyLoadScene(std::string sceneName) {
    LoadProgress = 0;
    ExitProgress = 0;
    asyncOperation = world().loadSceneAsync(sceneName);
    if (asyncOperation->failed()) {
        // A level scene that can't be read would hold the loading screen for good: the level is
        // refused and the menu comes back. The engine's line has said what is wrong with the file.
        engine::log::info(engine::log::concat("LoadScene: the scene \"", sceneName, "\" can't be loaded; back to StartScene"));
        if (sceneName != "StartScene") CutScene(world(), "StartScene");
        co_return;
    }
    asyncOperation->setAllowActivation(false);
    co_await engine::endOfFrame();
    while (asyncOperation->progress() < kActivationProgress) {
        ++LoadProgress;
        const float progress = asyncOperation->progress();
        showBar(progress, engine::formatNumber(progress * 100.0f, "F0") + "%");
        co_await engine::endOfFrame();
    }
    // The load waits for activation now; the counter stands at the number of frames it took and
    // runs on from there, so a slow load goes straight through.
    ExitProgress = kFullCount;
    while (LoadProgress < kFullCount) {
        ++LoadProgress;
        showBar(static_cast<float>(LoadProgress) / kFullCount, std::to_string(LoadProgress) + "%");
        co_await engine::endOfFrame();
    }
    asyncOperation->setAllowActivation(true);
    if (GameMananger* game = GameMananger::Instance) {
        game->IsSetting = false;
        game->WaveDataReset();
    }
}
