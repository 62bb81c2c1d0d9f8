#include "game/core/Components.h"

#include "engine/scene/Reflection.h"
#include "engine/ui/UiSystem.h"
#include "game/core/AudioEvent.h"
#include "game/core/AudioMananger.h"
#include "game/core/BalanceStandIn.h"
#include "game/core/BgItem.h"
#include "game/core/ChangeMouseCursor.h"
#include "game/core/DebugText.h"
#include "game/core/FriireBaseMessaging.h"
#include "game/core/GameMananger.h"
#include "game/core/IPhoneBridge.h"
#include "game/core/ItemShowManager.h"
#include "game/core/LoadPlayerWaveAb.h"
#include "game/core/LoadScene.h"
#include "game/core/MyGame.h"
#include "game/core/NewBehaviourScript.h"
#include "game/core/Resource.h"
#include "game/core/ResourceMananger.h"
#include "game/core/SaveManangr.h"
#include "game/core/Scene.h"
#include "game/core/StartLoad.h"
#include "game/core/StartMenuStandIn.h"
#include "game/core/TestAB.h"
#include "game/core/UIEventListener.h"
#include "game/core/UiBasic.h"
#include "game/core/UISettingPanel.h"
#include "game/core/UiDraEvent.h"
#include "game/core/UiMananger.h"
#include "game/core/exampleFPS.h"

void registerCoreComponents() {
    // The first scene's canvas and the panel templates name the UI toolkit's types.
    engine::UiSystem::registerComponentTypes();
    engine::ComponentRegistry::add<MyGame>();
    engine::ComponentRegistry::add<GameMananger>();
    engine::ComponentRegistry::add<SaveManangr>();
    engine::ComponentRegistry::add<Resource>();
    engine::ComponentRegistry::add<ResourceMananger>();
    engine::ComponentRegistry::add<BgItem>();
    engine::ComponentRegistry::add<LoadPlayerWaveAb>();
    engine::ComponentRegistry::add<AudioMananger>();
    engine::ComponentRegistry::add<AudioEvent>();
    engine::ComponentRegistry::add<UiMananger>();
    engine::ComponentRegistry::add<UiBasic>();
    engine::ComponentRegistry::add<UISettingPanel>();
    engine::ComponentRegistry::add<UIEventListener>();
    engine::ComponentRegistry::add<UiDraEvent>();
    engine::ComponentRegistry::add<TestAB>();
    engine::ComponentRegistry::add<exampleFPS>();
    engine::ComponentRegistry::add<ChangeMouseCursor>();
    engine::ComponentRegistry::add<DebugText>();
    engine::ComponentRegistry::add<FriireBaseMessaging>();
    engine::ComponentRegistry::add<ItemShowManager>();
    engine::ComponentRegistry::add<NewBehaviourScript>();
    engine::ComponentRegistry::add<IPhoneBridge>();
    // The scene flow: the first screen, the loading screen, a level's bootstrap and the two
    // stand-in screens of the menu and the results.
    engine::ComponentRegistry::add<LoadScene>();
    engine::ComponentRegistry::add<Scene>();
    engine::ComponentRegistry::add<StartLoad>();
    engine::ComponentRegistry::add<StartMenuStandIn>();
    engine::ComponentRegistry::add<BalanceStandIn>();
}
