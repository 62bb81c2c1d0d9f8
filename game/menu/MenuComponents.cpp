/*
 * Puts the menu's component classes into the engine's component registry and connects the menu to
 * a world. The two steps are separate: registration takes no world and so is not tied to one,
 * while installing receives a world and passes it straight to the armory, adding nothing of its
 * own.
 */
#include "game/menu/MenuComponents.h"

#include "engine/scene/Reflection.h"
#include "engine/scene/World.h"
#include "game/menu/armory/ArmoryPages.h"
#include "game/menu/armory/ArmoryPreview.h"
#include "game/menu/armory/ArmoryTabKeys.h"
#include "game/menu/armory/GunSlider.h"
#include "game/menu/armory/MenuArmoryHooks.h"
#include "game/menu/carousel/CenterOnChild_byDoTween.h"
#include "game/menu/hub/MenuDesktopControls.h"
#include "game/menu/hub/UiMainPanel.h"
#include "game/menu/map/LevelGunShowMananager.h"
#include "game/menu/map/SeleLevel.h"
#include "game/menu/map/WaveRecommend.h"
#include "game/menu/widgets/UIDragComp.h"
#include "game/menu/widgets/UpgradeIconMove.h"
#include "game/menu/widgets/WeaponMakMove.h"

// Each class is given to the registry purely as a template argument, with no name or instance
// passed, so a new menu component needs both its header included above and its own add line here.
void registerMenuComponents() {
    engine::ComponentRegistry::add<UiMainPanel>();
    engine::ComponentRegistry::add<CenterOnChild_byDoTween>();
    engine::ComponentRegistry::add<WaveRecommend>();
    engine::ComponentRegistry::add<LevelGunShowMananager>();
    engine::ComponentRegistry::add<SeleLevel>();
    engine::ComponentRegistry::add<MenuDesktopControls>();
    // The armory pages and the gun rows' damage bars.
    engine::ComponentRegistry::add<ArmoryPages>();
    engine::ComponentRegistry::add<ArmoryPreview>();
    engine::ComponentRegistry::add<ArmoryTabKeys>();
    engine::ComponentRegistry::add<GunSlider>();
    // Widgets the menu's templates carry.
    engine::ComponentRegistry::add<UIDragComp>();
    engine::ComponentRegistry::add<UpgradeIconMove>();
    engine::ComponentRegistry::add<WeaponMakMove>();
}

// The hub reaches its armory pages through the armory's hooks.
void installMenu(engine::World& world) { installArmory(world); }
