#include "game/battle/BattleComponents.h"

#include "engine/scene/Reflection.h"
#include "engine/scene/World.h"
#include "game/battle/Bullet.h"
#include "game/battle/ColliderBasic.h"
#include "game/battle/Npc.h"
#include "game/battle/NpcBasic.h"
#include "game/battle/NpcTranfrom.h"
#include "game/battle/Wave.h"
#include "game/battle/WaveMnanger.h"
#include "game/battle/Weapon.h"
#include "game/battle/PathPosMananger.h"
#include "game/battle/PathRedact.h"
#include "game/battle/PlayerCon.h"
#include "game/battle/PlayerMove.h"
#include "game/battle/ShootButton.h"
#include "game/battle/UICon.h"
#include "game/battle/UITouchMove.h"
#include "game/battle/WeaponDataMnanger.h"
#include "game/core/GameMananger.h"

void registerBattleComponents() {
    engine::ComponentRegistry::add<WeaponDataMnanger>();
    engine::ComponentRegistry::add<PlayerCon>();
    engine::ComponentRegistry::add<PlayerMove>();
    engine::ComponentRegistry::add<Bullet>();
    engine::ComponentRegistry::add<NpcBasic>();
    engine::ComponentRegistry::add<Npc>();
    engine::ComponentRegistry::add<NpcTranfrom>();
    engine::ComponentRegistry::add<Wave>();
    engine::ComponentRegistry::add<WaveMnanger>();
    engine::ComponentRegistry::add<Weapon>();
    engine::ComponentRegistry::add<PathRedact>();
    engine::ComponentRegistry::add<PathPosMananger>();
    engine::ComponentRegistry::add<ColliderBasic>();
    engine::ComponentRegistry::add<UICon>();
    engine::ComponentRegistry::add<UITouchMove>();
    engine::ComponentRegistry::add<ShootButton>();
}

void BattleFramework::weaponStatistics(GameMananger& game) { WeaponDataMnanger::Get(game.world()); }

void installBattle(engine::World& world) {
    if (!world.findService<GameFramework>()) world.addServiceAs<GameFramework, BattleFramework>();
}
