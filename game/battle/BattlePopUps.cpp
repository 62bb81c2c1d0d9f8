/*
 * Adds the pop-up panel types to the shared ComponentRegistry, so scene and template documents can
 * name them.
 */
#include "game/battle/BattlePopUps.h"

#include "engine/scene/Reflection.h"
#include "game/battle/popups/UISceneDesPanel.h"
#include "game/battle/popups/UiResurgencePanel.h"
#include "game/battle/popups/UiWeaponTryOut.h"

void registerBattlePopUps() {
    engine::ComponentRegistry::add<UiResurgencePanel>();
    engine::ComponentRegistry::add<UiWeaponTryOut>();
    engine::ComponentRegistry::add<UISceneDesPanel>();
}
