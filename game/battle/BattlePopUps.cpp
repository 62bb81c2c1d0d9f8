#include "game/battle/BattlePopUps.h"

#include "engine/scene/Reflection.h"
#include "game/battle/UISceneDesPanel.h"
#include "game/battle/UiResurgencePanel.h"
#include "game/battle/UiWeaponTryOut.h"

void registerBattlePopUps() {
    engine::ComponentRegistry::add<UiResurgencePanel>();
    engine::ComponentRegistry::add<UiWeaponTryOut>();
    engine::ComponentRegistry::add<UISceneDesPanel>();
}
