#pragma once
// Scene: the first screen. Placed on the first scene's canvas, after the game's managers; when it
// starts it loads "StartScene" (the menu) behind the loading screen's bar. It shows no level
// picture and no hint.

#include "engine/scene/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/flow/LoadScene.h"


class Scene final : public LoadScene {
    ENGINE_COMPONENT(Scene)
public:
    template <class F>
    static void describe(F& f) {
        describeLoadScene(f);
        f.field("btn_Click", &Scene::btn_Click);
        f.field("text_EnterGame", &Scene::text_EnterGame);
        f.field("newicon", &Scene::newicon);
    }

    // Loads "startScene" at once. Nothing calls it; a control of the first screen may be bound
    // to it.
    void Click();

    engine::Handle<engine::Button> btn_Click;
    engine::Handle<engine::Text> text_EnterGame;
    engine::Handle<engine::Image> newicon;
    bool isAndroid = false;  // set when it starts; not read

protected:
    void onStarted() override;
};
