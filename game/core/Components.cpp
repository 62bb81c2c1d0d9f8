/*
 * Enters the core's component types in the engine's component registry, in one call and with no
 * state of its own. The UI toolkit's types go in first, then the managers, panels, debugging
 * helpers and placeholders, and last the components of the scene flow. The call has to come before
 * the first scene document or panel template that names one of these types is read, because the
 * registry is what connects a name in a document with a class.
 */
#include "game/core/Components.h"

#include "engine/scene/Reflection.h"
#include "engine/ui/UiSystem.h"
#include "game/core/audio/AudioEvent.h"
#include "game/core/audio/AudioMananger.h"
#include "game/core/placeholders/BgItem.h"
#include "game/core/debugging/ChangeMouseCursor.h"
#include "game/core/debugging/DebugText.h"
#include "game/core/placeholders/FriireBaseMessaging.h"
#include "game/core/GameMananger.h"
#include "game/core/guns/WeaponDataMnanger.h"
#include "game/core/placeholders/IPhoneBridge.h"
#include "game/core/placeholders/ItemShowManager.h"
#include "game/core/resources/LoadPlayerWaveAb.h"
#include "game/core/flow/LoadScene.h"
#include "game/core/MyGame.h"
#include "game/core/placeholders/NewBehaviourScript.h"
#include "game/core/resources/Resource.h"
#include "game/core/resources/ResourceMananger.h"
#include "game/core/save/SaveManangr.h"
#include "game/core/flow/Scene.h"
#include "game/core/flow/StartLoad.h"
#include "game/core/debugging/TestAB.h"
#include "game/core/panels/UIEventListener.h"
#include "game/core/panels/UiBasic.h"
#include "game/core/panels/UISettingPanel.h"
#include "game/core/panels/UiDraEvent.h"
#include "game/core/panels/UiMananger.h"
#include "game/core/debugging/exampleFPS.h"

void registerCoreComponents() {
    // The first scene's canvas and the panel templates name the UI toolkit's types.
    engine::UiSystem::registerComponentTypes();
    // Each call names its class as a template argument, so the class's header has to be included
    // above. A new core component needs both its include and a line here; nothing is found by
    // scanning.
    engine::ComponentRegistry::add<MyGame>();
    engine::ComponentRegistry::add<GameMananger>();
    engine::ComponentRegistry::add<SaveManangr>();
    engine::ComponentRegistry::add<WeaponDataMnanger>();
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
    // This is the game's own component from game/core/flow/Scene.h, not a type of the engine
    // namespace.
    engine::ComponentRegistry::add<Scene>();
    engine::ComponentRegistry::add<StartLoad>();
}
