/*
 * Moves the battle body from path point to path point on timed tweens and settles what a hit does
 * to it. MStart loads the level row and the hit points; whichever of MStart and onStarted comes
 * last calls beginBattle, which sets up the objective and takes the first leg. After that walkLeg
 * and arrive hand over to each other until a wave point, where the body stands until OnActive.
 * Hits go through damage to the objective or to hp, and at zero die offers a revive or ends in
 * Exit. Singletons such as the gun controller and the wave manager are fetched when needed and may
 * be null.
 */
#include "game/battle/body/PlayerMove.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "engine/visual/ParticleSystem.h"
#include "game/battle/body/PathPosMananger.h"
#include "game/battle/body/PathRedact.h"
#include "game/battle/gun/PlayerCon.h"
#include "game/battle/screen/BattleScreen.h"
#include "game/battle/waves/DefuseAndHealObjective.h"
#include "game/battle/waves/WaveMnanger.h"
#include "game/core/audio/AudioMananger.h"
#include "game/core/BattleHooks.h"
#include "game/core/data/Data.h"
#include "game/core/events/EventManager.h"
#include "game/core/GameMananger.h"
#include "game/core/resources/Resource.h"
#include "game/core/resources/ResourceMananger.h"
#include "game/core/save/SaveManangr.h"
#include "game/core/panels/TweenHelp.h"
#include "game/core/panels/UiMananger.h"

PlayerMove* PlayerMove::playerMove = nullptr;

namespace {

// Without a game manager the mode counts as Start, so the body sets itself up on creation and does
// not wait for a skill step.
ClassEnum::GameType gameType() {
    return GameMananger::Instance ? GameMananger::Instance->GetGameType() : ClassEnum::GameType::Start;
}

// Normalised linear interpolation, the short way round.
engine::Quaternion nlerp(const engine::Quaternion& a, engine::Quaternion b, float t) {
    // A quaternion and its negative are the same rotation; flipping the sign when the dot product
    // is negative keeps the blend from going the long way round.
    if (glm::dot(a, b) < 0.0f) b = -b;
    const engine::Quaternion q(a.w + (b.w - a.w) * t, a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t);
    const float len = glm::length(q);
    // Opposite inputs can cancel to length zero, and the division would then give NaN, so the
    // start rotation is kept.
    return len > 0.0f ? q / len : a;
}

std::string where(const engine::Vector3& p) {
    return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ", " + std::to_string(p.z) + ")";
}

}  // namespace

void PlayerMove::onCreated() {
    playerMove = this;
    if (gameType() != ClassEnum::GameType::Hero) MStart();
    engine::log::chatter("PlayerMove: created at " + where(transform().position()));
}

void PlayerMove::onStarted() {
    started_ = true;
    if (gameType() == ClassEnum::GameType::Hero && !setUp_) {
        // The skill step decides the body's hit points; the walk begins once it has run.
        if (BattleScreen* ui = BattleScreen::of(world()))
            ui->HeroSkillStep([self = engine::Handle<PlayerMove>(this)] {
                if (PlayerMove* body = self.get()) body->MStart();
            });
        else MStart();
        // No beginBattle here: started_ is already set, so MStart calls it at its end.
        return;
    }
    beginBattle();
}

void PlayerMove::onDestroyed() {
    // Cleared only if it still points here, so that destroying an old body does not drop a newer
    // one that has registered itself.
    if (playerMove == this) playerMove = nullptr;
}

::PlayerInfo* PlayerMove::record() {
    playerInfo = saveRecord(world());
    return playerInfo;
}

void PlayerMove::MStart() {
    record();
    const int level = GameMananger::Instance ? GameMananger::Instance->GetSceneIndex() : 0;
    const ::SceneData* row = Data::GetSceneData(level);
    // Copied by value, so the body keeps its own row for the rest of the battle.
    SceneData = row ? *row : ::SceneData{};
    if (!row) SceneData.Type = ClassEnum::Type::One;  // no row: an ordinary level, no objective

    // The handle check keeps a second MStart from creating another explosion while the first one
    // is alive.
    if (SceneData.Type == ClassEnum::Type::ChaiDan && !particleSystemHuojian.get()) {
        Resource* resource = Resource::Get();
        // The effect hangs under the body's first child, or under the body itself when it has no
        // children.
        engine::Transform* firstChild = transform().childCount() > 0 ? transform().child(0) : &transform();
        if (resource && resource->_huojianbaozha_par) {
            engine::Object* effect = world().instantiate(resource->_huojianbaozha_par->root(), firstChild);
            effect->transform().setLocalPosition({-0.29f, 0.0f, 8.0f});
            effect->transform().setLocalScale(engine::Vector3(10.0f));
            for (int i = 0; i < effect->transform().childCount(); ++i)
                effect->transform().child(i)->setLocalScale(engine::Vector3(10.0f));
            // Stays empty when the effect's root has no particle system; SpecialWaveExit then
            // skips the explosion but still ends the battle.
            particleSystemHuojian = effect->getComponent<engine::ParticleSystem>();
        }
    }
    if (gameType() == ClassEnum::GameType::Hero) HeroInfo();
    else mAwake();
    setUp_ = true;
    if (started_) beginBattle();
}

void PlayerMove::mAwake() {
    GameMananger* game = GameMananger::Instance;
    if (game) game->GetEquipInfo();
    const float equip = game ? game->GethpEquipAdd() : 0.0f;
    const ::PlayerInfo* p = record();
    const int talent = p && !p->TalentLevelList.empty() ? p->TalentLevelList[0] : 0;
    // Each talent level adds 2 percent to the base of 100, and the equipment share multiplies the
    // result. Talent level 5 with an equipment share of 0.2 gives 1.2 * (1.1 * 100) = 132 hit
    // points.
    hp = m_hp = (equip + 1.0f) * ((static_cast<float>(talent) * 0.02f + 1.0f) * 100.0f);
}

void PlayerMove::HeroInfo() {
    IsResurrectionCd = false;
    HeroData = BattleHooks::of(world()).heroRecord();
    if (HeroData) {
        // A Hero run carries its wounds from battle to battle, so hp comes from the record and may
        // start below m_hp.
        m_hp = HeroData->maxhp;
        hp = HeroData->CurrentHp;
    } else {
        engine::log::error("PlayerMove: a Hero level without a Hero run record; the body keeps 100 hit points");
    }
    if (PlayerCon* con = PlayerCon::_instance) con->HeroCurData();
    if (BattleScreen* ui = BattleScreen::of(world())) ui->HeroResetUiShow();
}

void PlayerMove::beginBattle() {
    // Both onStarted and MStart can lead here; the flag keeps the first leg from being walked
    // twice.
    if (battleBegun_) return;
    battleBegun_ = true;
    // Needs the final m_hp, which is why the battle cannot begin before MStart has run. An
    // ordinary level has no objective to fill.
    if (SceneData.Type != ClassEnum::Type::One)
        if (SpecificWaveMananger* objective = SpecificWaveMananger::_instance) objective->SetHp(m_hp);
    engine::log::info("PlayerMove: starts at " + where(transform().position()));
    walkLeg();
}

float PlayerMove::GetMoveTime(const engine::Vector3& pos) const {
    return glm::length(pos - transform().position()) / kWalkSpeed;
}

void PlayerMove::OnActive() {
    ++walksOn;
    if (RunTween.isActive()) {
        // A wave cleared before the body reached its point: go on from there.
        walkOnArrival_ = true;
        return;
    }
    walkLeg();
}

void PlayerMove::walkLeg() {
    // Emptied first, so that no old point is left for ContinueRotaet when the path has ended.
    PathRedact = nullptr;
    PathPosMananger* path = PathPosMananger::_instance;
    ::PathRedact* point = path ? path->GetPath() : nullptr;
    if (!point) return;  // the walk is over
    PathRedact = point;
    engine::Transform& pt = point->transform();
    const float t = GetMoveTime(pt.position());
    PlayerCon* con = PlayerCon::_instance;
    // isopen stays true across points without a wave, so the gun controller gets ToRun once per
    // stretch and not on every leg; arrive clears it when the body stops.
    if (t > 0.0f && !isopen) {
        isopen = true;
        point->IsNov = false;
        if (con) con->ToRun();
    }
    // The running loop is created once; after a stop at a wave point the same source is played
    // again.
    if (!runaudio.get()) {
        if (AudioMananger* audio = AudioMananger::Instance())
            runaudio = audio->PlayLoopAudio(DBMusic::Run, &transform(), "", 1.0f);
    } else {
        runaudio.get()->play();
    }
    // A 9 unit leg takes 3 s and turns in the first 0.7 s; a 1.5 unit leg takes 0.5 s and turns
    // for all of it.
    ContinueRotaet(std::min(t, kMaxTurnSeconds));

    // The duration comes from world positions but the move goes to a local one, so the 3 units a
    // second hold only while body and points share the same parent space.
    engine::Vector3 target = pt.localPosition();
    // A jump point is aimed at half its own local height higher: y 2 becomes 3. The duration is
    // still that of the unraised point.
    if (point->PlayerRunType == ClassEnum::PlayerRunType::Jump) target.y += target.y / 2.0f;
    const bool wavePoint = point->ActiveWave;

    engine::Tweens& tweens = engine::Tweens::of(world());
    // This tween serves only as a timer of half the leg: on a 3 s leg the wave opens after 1.5 s.
    TweenHelp::AddTweenKillEase(tweens.value(this, t / 2.0f, 0.0f, t / 2.0f)).onComplete([wavePoint] {
        if (wavePoint)
            if (WaveMnanger* waves = WaveMnanger::_instance) waves->OpenNextWave();
    });
    RunTween = TweenHelp::AddTweenKillEase(tweens.localMove(transform(), target, t));
    RunTween.onComplete([this, wavePoint] { arrive(wavePoint); });
}

void PlayerMove::arrive(bool wavePoint) {
    // Cleared before anything else, so that OnActive sees a standing body and starts the next leg
    // at once.
    RunTween = {};
    // When passing through, neither the sound nor the run state is touched, so the run goes on
    // without a break.
    if (!wavePoint || walkOnArrival_) {
        walkOnArrival_ = false;
        walkLeg();
        return;
    }
    if (engine::AudioSource* run = runaudio.get()) run->stop();
    isopen = false;
    if (PlayerCon* con = PlayerCon::_instance) con->ToIdle();
}

void PlayerMove::ContinueRotaet(float jumptime) {
    const float T = jumptime;
    // T is a divisor in the tween below, so a zero-length turn must leave here.
    if (T == 0.0f) return;
    ::PathRedact* point = PathRedact.get();
    if (!point) return;
    // A turn still running from the last leg would write the same rotation on each update and
    // fight the new one.
    StopPlayerRotate();
    if (point->ActiveWave)
        if (PlayerCon* con = PlayerCon::_instance) con->CollocationRoData(T);
    const engine::Quaternion full = point->transform().rotation();
    // Dropping x and z leaves only the turn about the vertical axis, so the body stays upright
    // while turning. The result is no longer of unit length, but nlerp normalises what it returns.
    engine::Quaternion heading = full;
    heading.x = 0.0f;
    heading.z = 0.0f;
    engine::Tweens& tweens = engine::Tweens::of(world());
    RotateTween = TweenHelp::AddTweenKillEase(tweens.value(this, T, 0.0f, T, [this, T, heading](float r) {
        const float k = std::clamp(T - r / T, 0.0f, 1.0f);
        transform().setRotation(nlerp(transform().rotation(), heading, k));
    }));
    RotateTween.onComplete([this, full] {
        // The turn ends on the point's exact rotation, including the tilt left out on the way.
        transform().setRotation(full);
        RotateTween = {};
    });
}

void PlayerMove::StopPlayerRotate() {
    if (RotateTween.isActive()) RotateTween.kill();
    RotateTween = {};
}

void PlayerMove::damage(float d) {
    damageTaken.push_back(d);
    const float half = m_hp * 0.5f;
    // Uses the hit points from before this hit. With m_hp 100 and hp 30, half is 50 and the tip
    // gets (50 - 30) / 50 + 0.3 = 0.7.
    if (hp <= half && half > 0.0f)
        if (BattleScreen* ui = BattleScreen::of(world())) ui->ShowHpTip((half - hp) / half + 0.3f);
    // A body already at zero takes no further part, so die does not run again for hits that arrive
    // late.
    if (hp <= 0.0f) return;
    ran = engine::random::range(0.0f, 100.0f);
    if (HeroData) {
        const int k = engine::random::range(0, 10);
        // Dodge 0 never passes, since k is at least 0; Dodge 3 passes for k of 0, 1 or 2. A dodged
        // hit sends no events.
        if (HeroData->Dodge > static_cast<float>(k)) return;
    }
    const ::PlayerInfo* p = record();
    const int blockLevel = p && p->TalentLevelList.size() > 5 ? p->TalentLevelList[5] : 0;
    // Half a percent per talent level, capped at 50: level 20 blocks when ran is below 10, and
    // levels past 100 add nothing.
    const float block = std::clamp(static_cast<float>(blockLevel) * 0.5f, 0.0f, 50.0f);
    GameMananger* game = GameMananger::Instance;
    const bool invincible = game && game->_IsInvincible;
    float e = (IsResurrectionCd || invincible || ran < block) ? 0.0f : d;
    // Dodge equipment takes off a share of the hit, never more than all of it.
    const float dodge = game ? std::clamp(game->GetdodgeEquipAdd(), 0.0f, 1.0f) : 0.0f;
    // A hit of 20 with a dodge share of 0.25 arrives as 15. A blocked hit is 0 but still goes on,
    // so the events below are sent for it too.
    e = std::max(0.0f, e * (1.0f - dodge));

    // On an objective level the body's own hp stays untouched, so the death rule below is not
    // reached from here.
    if (SceneData.Type != ClassEnum::Type::One) {
        if (SpecificWaveMananger* objective = SpecificWaveMananger::_instance) objective->Damage(e);
        EventManager::Broadcast<UIButtonEvent::PlayerHit>();
        return;
    }
    hp = std::clamp(hp - e, 0.0f, m_hp);
    // isdie marks that the warning loop was started, not that the body is dead; it keeps later
    // hits from stacking more loops.
    if (hp <= m_hp * 0.5f && !isdie) {
        isdie = true;
        if (AudioMananger* audio = AudioMananger::Instance()) audio->PlayLoopAudio(DBMusic::Hp, nullptr, "", 1.0f);
    }
    EventManager::Broadcast<UIButtonEvent::PlayerHit>();
    EventManager::Broadcast<UIButtonEvent::PlayerHp>(hp, GetHpRo());
    if (hp <= 0.0f) {
        EventManager::Broadcast<UIButtonEvent::PlayerHp>(0.0f, GetHpRo());
        die();
    }
}

void PlayerMove::die() {
    GameMananger* game = GameMananger::Instance;
    // Once a revive has been used, both offers are skipped and the battle ends directly.
    const bool revived = game && game->_IsResurgence;
    const ClassEnum::GameType mode = gameType();
    if (!revived && mode == ClassEnum::GameType::Hero) {
        world().setTimeScale(0.0);
        engine::Handle<PlayerMove> self(this);
        if (BattleScreen* ui = BattleScreen::of(world())) {
            // The first callback gives up: time runs again and the battle ends. The second one
            // revives. Both hold a handle, since the answer comes later.
            ui->GameResurrection(
                [self] {
                    if (PlayerMove* body = self.get()) {
                        body->world().setTimeScale(1.0);
                        body->Exit();
                    }
                },
                [self] {
                    if (PlayerMove* body = self.get()) body->ResetResurrectionData();
                });
            return;
        }
    } else if (!revived && mode == ClassEnum::GameType::Start) {
        // The panel is looked for before time is stopped; without one nothing would be there to
        // let the game go on.
        if (ResourceMananger::GetUIObj(ClassEnum::UIType::UiResurgencePanel)) {
            world().setTimeScale(0.0);
            UiMananger::Get(world()).OpenUi(ClassEnum::UIType::UiResurgencePanel);
            return;
        }
        engine::log::warning("PlayerMove: no revive panel to offer; the battle is lost");
    }
    // Needed because the Hero branch has already stopped time when it finds no battle screen and
    // falls through to here.
    world().setTimeScale(1.0);
    Exit();
}

void PlayerMove::ResetResurrectionData() {
    // Set before the routine starts, so hits do no damage from this moment on.
    IsResurrectionCd = true;
    startRoutine(
        [](engine::Handle<PlayerMove> self) -> engine::Routine {
            PlayerMove* body = self.get();
            if (!body) co_return;
            const engine::World* world = &body->world();
            ClassEnum::HeroData* run = BattleHooks::of(*world).heroRecord();
            if (run) body->hp = run->maxhp;
            EventManager::Broadcast<UIButtonEvent::PlayerHp>(body->hp, body->GetHpRo());
            if (run) {
                // Guarantees at least 3 before one may be taken off below: a count of 1 becomes 3,
                // then 2 if the gun in hand is not HandA.
                if (run->bulletcount <= 2) run->bulletcount = 3;
                PlayerCon* con = PlayerCon::_instance;
                const ::PlayerInfo* saved = body->record();
                const int mainGun = saved ? saved->HandA : 0;
                if (con && con->_gundata.ID == mainGun) {
                    // The clip in hand is refilled (the gun table's rows are not the clip).
                    con->ShowGunbullet = con->Gunbullet;
                    if (BattleScreen* ui = BattleScreen::of(*world))
                        ui->UpDataBulletCount(con->ShowGunbullet, con->Gunbullet);
                } else {
                    run->bulletcount -= 1;
                    EventManager::Send(UIButtonEvent::btn_SwappedGunsDown);
                }
            }
            co_await engine::waitSeconds(1.0);
            // The record may have been replaced during the wait, so it is written only if it is
            // still the current one. The body is not used after the wait and may be gone.
            if (run && BattleHooks::of(*world).heroRecord() == run) run->IsResurrection = true;
        }(engine::Handle<PlayerMove>(this)),
        "WaitResurgence");
}

void PlayerMove::SpecialWaveExit() {
    // A second report of the loss must not replay the explosion or schedule another Exit.
    if (exited_ || exitPending_) return;
    exitPending_ = true;
    if (engine::ParticleSystem* boom = particleSystemHuojian.get()) {
        boom->play();
        if (SceneData.Type == ClassEnum::Type::ChaiDan)
            if (AudioMananger* audio = AudioMananger::Instance())
                audio->PalyerEmenySoundPlay(DBMusic::HuoJianHit, 1.0f, &boom->transform());
    }
    // The second of delay leaves time for the explosion, and passes even when there is none.
    invoke("Exit", 1.0, [this] { Exit(); });
}

void PlayerMove::Exit() {
    // Both die and the delayed call from SpecialWaveExit can end here, so only the first one
    // counts.
    if (exited_) return;
    exited_ = true;
    if (SpecificWaveMananger* objective = SpecificWaveMananger::_instance) objective->StopClock();
    if (WaveMnanger* waves = WaveMnanger::_instance) waves->StopWave();
    if (PlayerCon* con = PlayerCon::_instance) con->ToDead();
}
