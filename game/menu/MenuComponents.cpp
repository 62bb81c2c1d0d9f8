#include "game/menu/MenuComponents.h"

#include "engine/scene/Reflection.h"
#include "engine/scene/World.h"
#include "game/menu/armory/ArmoryPages.h"
#include "game/menu/armory/ArmoryPreview.h"
#include "game/menu/armory/ArmoryTabKeys.h"
#include "game/menu/armory/GunSlider.h"
#include "game/menu/widgets/UIDragComp.h"
#include "game/menu/widgets/UpgradeIconMove.h"
#include "game/menu/widgets/WeaponMakMove.h"

void registerMenuComponents() {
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

void installMenu(engine::World& /*world*/) {}
