/*
 * Connects the battle to the rest of the game by registering its component types and supplying
 * BattleHooksLive as the world's BattleHooks. The hooks object keeps no state: each call goes to
 * the skill manager or looks up the current body, gun controller or screen through its static
 * pointer. Levels can therefore come and go without the service being told. Where a hook checks
 * for an object and it is absent, the caller gets nullopt or false, or the call does nothing.
 */
#include "game/battle/BattleComponents.h"

#include "engine/scene/Reflection.h"
#include "engine/scene/World.h"
#include "game/battle/screen/BattleDesktopControls.h"
#include "game/battle/BattlePopUps.h"
#include "game/battle/gun/Bullet.h"
#include "game/battle/screen/CdTime.h"
#include "game/battle/screen/GridCon.h"
#include "game/battle/screen/GridPanel.h"
#include "game/battle/screen/TextMove.h"
#include "game/battle/hero/HeroScreen.h"
#include "game/battle/enemies/ColliderBasic.h"
#include "game/battle/screen/CutGunPanel.h"
#include "game/battle/enemies/Npc.h"
#include "game/battle/enemies/NpcBasic.h"
#include "game/battle/enemies/NpcTranfrom.h"
#include "game/battle/waves/Wave.h"
#include "game/battle/waves/WaveMnanger.h"
#include "game/battle/enemies/Weapon.h"
#include "game/battle/body/PathPosMananger.h"
#include "game/battle/body/PathRedact.h"
#include "game/battle/body/PlayerAuxiliary.h"
#include "game/battle/gun/PlayerCon.h"
#include "game/battle/body/PlayerMove.h"
#include "game/battle/screen/ShootButton.h"
#include "game/battle/hero/SkillMananger.h"
#include "game/battle/waves/DefuseAndHealObjective.h"
#include "game/battle/results/UIBalancePanel.h"
#include "game/battle/screen/UICon.h"
#include "game/battle/screen/UITouchMove.h"
#include "engine/core/Log.h"
#include "game/core/GameMananger.h"
#include "game/core/save/SaveManangr.h"

void registerBattleComponents() {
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
    engine::ComponentRegistry::add<PlayerAuxiliary>();
    engine::ComponentRegistry::add<ColliderBasic>();
    engine::ComponentRegistry::add<UICon>();
    engine::ComponentRegistry::add<HeroScreen>();
    engine::ComponentRegistry::add<UIBalancePanel>();
    engine::ComponentRegistry::add<CutGunPanel>();
    engine::ComponentRegistry::add<UITouchMove>();
    engine::ComponentRegistry::add<ShootButton>();
    engine::ComponentRegistry::add<SpecificWaveMananger>();
    engine::ComponentRegistry::add<TextMoveSpacal>();
    engine::ComponentRegistry::add<TextMove>();
    engine::ComponentRegistry::add<GridCon>();
    engine::ComponentRegistry::add<GridPanel>();
    engine::ComponentRegistry::add<CdTime>();
    engine::ComponentRegistry::add<BattleDesktopControls>();
    // The pop-up panels join in here, so set-up code needs to call only this function for the
    // whole battle.
    registerBattlePopUps();
}

std::optional<BattleHooks::PlayerState> BattleHooksLive::playerState() {
    PlayerMove* body = PlayerMove::playerMove;
    PlayerCon* con = PlayerCon::_instance;
    // Body and gun controller are both needed for an answer; while either pointer is null there is
    // no level state to report.
    if (!body || !con) return std::nullopt;
    return PlayerState{body->hp, con->_gundata.ID, con->ShowGunbullet};
}

// Passes on the skill manager's own pointer, which can be null; heroGoldSkill tests the same call
// for that before going further.
ClassEnum::HeroData* BattleHooksLive::heroRecord() { return Skill::SkillMananger::GetHero(); }

std::optional<BattleHooks::GoldSkill> BattleHooksLive::heroGoldSkill() {
    // Without a Hero record the skill list is not consulted at all, so a normal battle yields
    // nullopt here.
    if (!Skill::SkillMananger::GetHero()) return std::nullopt;
    // The leading :: picks the SkillType declared at global scope. A null result means the list
    // holds no gold skill, which is also reported as nullopt.
    const Skill::SkillBasic* gold = Skill::SkillMananger::GetSkillobj(::SkillType::Gold);
    if (!gold) return std::nullopt;
    return GoldSkill{gold->amount(0), gold->GetCount()};
}

void BattleHooksLive::startHeroRun() { Skill::SkillMananger::OnEnable(); }

void BattleHooksLive::applySensitivity() {
    // With no gun controller there is no aim limit to refresh, so the call is simply dropped.
    if (PlayerCon* con = PlayerCon::_instance) con->SetLimit();
}

bool BattleHooksLive::confirmHeroExit(std::function<void()> leave) {
    UICon* screen = UICon::instance;
    // This check comes before leave is moved. On false the callback has been neither run nor
    // stored, and leaving is still up to the caller. True says that the request went to the
    // screen, not that the player has left.
    if (!screen || !HeroScreen::instance) return false;
    screen->OpenHeroExitHitPanel(std::move(leave));
    return true;
}

void installBattle(engine::World& world) {
    // The service is stored under the interface type, so this lookup finds any implementation, and
    // a second call adds nothing.
    if (!world.findService<BattleHooks>()) world.addServiceAs<BattleHooks, BattleHooksLive>();
}
