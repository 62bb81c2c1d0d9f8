/*
 * Shows the percent bar, if there is one, and starts the asynchronous load of the menu scene once
 * the component has started.
 */
#include "game/core/flow/Scene.h"

#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"

void Scene::onStarted() {
    isAndroid = true;
    if (engine::Slider* bar = PercentSlider.get()) bar->object().setActive(true);
    startRoutine(AsyLoadScene("StartScene"), "AsyLoadScene");
    if (engine::Image* i = newicon.get()) i->setNativeSize();
}

void Scene::Click() { world().loadScene("startScene"); }
