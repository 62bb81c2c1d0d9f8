#pragma once
// LoadScene: the loading screen. Placed on the canvas of "LoadScene"; when it starts it shows the
// picture and a hint for the level the menu chose (GameMananger::GetSceneIndex) and loads that
// level's scene behind its bar. The first screen's Scene derives from it for the bar and the
// loading routine.
//
// The bar has two phases, one step per frame at the end of the frame: while the engine's load
// is below 90 % the bar follows it and a counter rises by one per frame; then the counter runs on
// from there to 100, and the loaded scene replaces this one.
//
// A level whose row or scene is missing cannot be played: one line is logged and the loading
// screen brings the menu ("StartScene") back behind the same bar instead.

#include <memory>
#include <string>

#include "engine/core/Handle.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace engine {
class SceneLoadOperation;
class World;
}  // namespace engine

class LoadScene : public engine::Component {
    ENGINE_COMPONENT(LoadScene)
public:
    template <class F>
    static void describe(F& f) {
        describeLoadScene(f);
    }

    // The menu's way into the loading screen: fresh battle counters (GameMananger::InstanceGameData),
    // then `Scenename` replaces the active scene at the end of this frame.
    static void CutScene(engine::World& world, const std::string& Scenename);
    // The same without new counters: a chained Hero level keeps counting kills.
    static void NotClearDataCutScene(engine::World& world, const std::string& SceneName);

    // The text id of a hint drawn uniformly from kFirstHint .. kLastHint.
    static int RandomHint();
    // The loading routine (see the top of this file). Started by onStarted; public for tests.
    engine::Routine AsyLoadScene(std::string sceneName);

    engine::Handle<engine::Slider> PercentSlider;  // the progress bar, 0 .. 1
    engine::Handle<engine::Text> text_Percent;     // the percentage, "37%"
    engine::Handle<engine::Image> image_Scene;     // the level's picture
    engine::Handle<engine::Image> icon;
    engine::Handle<engine::Text> _describleText;   // the hint

    int LoadProgress = 0;   // the counter of the bar's steps
    int ExitProgress = 0;   // 100 once the engine's load has reached 90 %
    std::shared_ptr<engine::SceneLoadOperation> asyncOperation;  // the load under way

    static constexpr int kFirstHint = 130;  // STR::Hita
    static constexpr int kLastHint = 141;   // STR::Hito (STR::Hitp is never shown)
    static constexpr float kIconScale = 1.44f;

protected:
    template <class F>
    static void describeLoadScene(F& f) {
        f.field("PercentSlider", &LoadScene::PercentSlider);
        f.field("text_Percent", &LoadScene::text_Percent);
        f.field("image_Scene", &LoadScene::image_Scene);
        f.field("icon", &LoadScene::icon);
        f.field("_describleText", &LoadScene::_describleText);
    }
    void onStarted() override;

private:
    // The scene to load for the chosen level, or "StartScene" (logged) when it cannot be played.
    std::string levelScene();
    void showBar(float value, const std::string& percent);
};
