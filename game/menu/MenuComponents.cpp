#include "game/menu/MenuComponents.h"

#include "engine/scene/Reflection.h"
#include "engine/scene/World.h"
#include "game/menu/carousel/CenterOnChild_byDoTween.h"
#include "game/menu/hub/MenuDesktopControls.h"
#include "game/menu/hub/UiMainPanel.h"
#include "game/menu/map/LevelGunShowMananager.h"
#include "game/menu/map/SeleLevel.h"
#include "game/menu/map/WaveRecommend.h"

void registerMenuComponents() {
    engine::ComponentRegistry::add<UiMainPanel>();
    engine::ComponentRegistry::add<CenterOnChild_byDoTween>();
    engine::ComponentRegistry::add<WaveRecommend>();
    engine::ComponentRegistry::add<LevelGunShowMananager>();
    engine::ComponentRegistry::add<SeleLevel>();
    engine::ComponentRegistry::add<MenuDesktopControls>();
}

void installMenu(engine::World& /*world*/) {}
