// The enemy's fitting when its wave opens and its route: clip speeds, move times, turns and the
// walk from waypoint to waypoint. Combat is in NpcCombat.cpp.
#include "game/battle/enemies/Npc.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animation.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "engine/visual/SpriteRenderer.h"
#include "game/battle/enemies/NpcTranfrom.h"
#include "game/battle/waves/WaveMnanger.h"
#include "game/core/data/AniData.h"
#include "game/core/data/Data.h"
#include "game/core/resources/Resource.h"

namespace {

// Linear search for the first row of this move kind; null when there is none, which callers must
// check.
const ::AniData* aniRow(ClassEnum::MoveType kind) {
    for (const ::AniData& row : Data::SetAniData())
        if (row.Name == kind) return &row;
    return nullptr;
}

}  // namespace

// A tween that moves nothing: it counts down from seconds to 0 and serves through its onComplete
// as a timer.
engine::Tween Npc::waitTween(float seconds) {
    return engine::Tweens::of(world()).value(&transform(), seconds, 0.0f, seconds).setEase(engine::Ease::Linear).setAutoKill(true);
}

// A missing animation or clip counts as length 0, so waits based on it end at once and jumpTo
// keeps its travel time.
float Npc::clipLength(const std::string& name) {
    engine::AnimationState* s = animation.get() ? animation->state(name) : nullptr;
    return s ? s->length() : 0.0f;
}

void Npc::play(const std::string& name) {
    // An empty name is ignored; Active relies on this for the Idel move, which has no clip.
    if (animation.get() && !name.empty()) animation->play(name);
}

bool Npc::animPlaying() const { return animation.get() && animation->isPlaying(); }

void Npc::Open() {
    WeaponEquipRoot();
    // The quad is laid flat by the 90 degree turn about x and lifted 0.04 so that it does not lie
    // in the plane of the enemy's origin.
    engine::Object* shadow = world().createObject("Shadow", &transform());
    shadow->transform().setLocalPosition({0.0f, 0.04f, 0.0f});
    shadow->transform().setLocalEulerAngles({90.0f, 0.0f, 0.0f});
    shadow->transform().setLocalScale({1.0f, 1.0f, 1.0f});
    engine::SpriteRenderer* sprite = shadow->addComponent<engine::SpriteRenderer>();
    if (Resource* resource = Resource::Get(); resource && resource->shadow) sprite->sprite = resource->shadow->name();
    sprite->color = {0.0f, 0.0f, 0.0f, 0.5f};
    shadowSprite = sprite;
    if (WaveMnanger::_instance) WaveMnanger::_instance->AddTrgetObj(&transform());
    object().setActive(true);
    IsAttack = false;
    // Must come before Active: a first jump fits the speed of Jumpxh to its own duration, and
    // SetAniSpeed would overwrite that.
    SetAniSpeed();
    Active();
    AniAddEvent();
    // Elites trade damage per hit by weapon. With an attack strength of 12, Huojian gets cd 5 and
    // damage 6, any other weapon cd 3 and damage 4. For other ranks cd and damage are left as they
    // are.
    if (NpcType == ClassEnum::NpcType::Elite) {
        const float d = nPCData.damage;
        if (weaponType == ClassEnum::WeaponType::Huojian) {
            cd = 5.0f;
            damage = d * 0.5f;
        } else {
            cd = 3.0f;
            damage = d / 3.0f;
        }
    }
}

void Npc::SetAniSpeed() {
    if (!animation.get()) return;
    // Clips are matched by a part of their name, case-sensitively, and a later match replaces an
    // earlier one. Jumpxh takes the Jump row, while dunpaiMove matches none and keeps its speed.
    for (const auto& state : animation->states()) {
        const std::string& name = state->name();
        const ::AniData* row = nullptr;
        if (name.find("Walk") != std::string::npos) row = aniRow(ClassEnum::MoveType::Walk);
        if (name.find("Run") != std::string::npos) row = aniRow(ClassEnum::MoveType::Run);
        if (name.find("Jump") != std::string::npos) row = aniRow(ClassEnum::MoveType::Jump);
        if (row) state->setSpeed(row->AniRate * row->Rate);
        if (name.find("Idelsquat") != std::string::npos || name.find("dunxiazhanqi") != std::string::npos) {
            state->setSpeed(1.2f);
            break;
        }
        // Deaths play slower: a 1.2 s clip takes 2 s.
        if (name.find("Die") != std::string::npos || name.find("Baotousiwang") != std::string::npos) state->setSpeed(0.6f);
    }
}

void Npc::AniAddEvent() {
    if (!IsfragOut || !animation.get()) return;
    if (engine::AnimationState* s = animation->state("ShouLei")) {
        engine::AnimationEvent event;
        // The event sits at the middle of the clip, measured in clip time: 1 s into a clip of 2 s.
        event.timeSeconds = s->length() * 0.5f;
        event.function = "ShouLeiMove";
        event.arg.floatValue = 0.0f;
        s->addEvent(event);
    }
}

float Npc::GetMoveTime(const engine::Vector3& pos, ClassEnum::MoveType kind, int type) const {
    // Type 0 measures in the parent's space and any other value in world space; pos must be given
    // in the same space.
    const engine::Vector3 from = type == 0 ? transform().localPosition() : transform().position();
    const float d = glm::length(pos - from);
    if (kind == ClassEnum::MoveType::Walk || kind == ClassEnum::MoveType::Run || kind == ClassEnum::MoveType::Jump) {
        const ::AniData* row = aniRow(kind);
        // Also catches a speed of zero or less, which would give an infinite or negative time
        // below.
        if (!row || row->MoveSpeed * row->Rate <= 0.0f) {
            engine::log::error("Npc: no usable AniData row for move kind " + std::to_string(static_cast<int>(kind)) +
                               "; moving at 3.5 units a second");
            return d / 3.5f * 1.5f;
        }
        const float t = d / (row->MoveSpeed * row->Rate);
        // Walking and running take half as long again as the plain travel time, a jump does not.
        // For 6 units at MoveSpeed 3 and Rate 1 a jump takes 2 s and a walk 3 s.
        return kind == ClassEnum::MoveType::Jump ? t : t * 1.5f;
    }
    // The remaining kinds, such as squat and Idel, have no row: 7 units take 3 s.
    return d / 3.5f * 1.5f;
}

void Npc::SetSpeed(const std::string& aniname, float movetime) {
    if (!animation.get() || movetime <= 0.0f) return;
    // Fits one pass of the clip to the move: a 1.2 s clip over 2.4 s runs at speed 0.5. This
    // replaces whatever SetAniSpeed set for it.
    for (const auto& state : animation->states())
        if (state->name() == aniname) state->setSpeed(state->length() / movetime);
}

void Npc::ContinueRotaet(NpcTranfrom& waypoint, float jumptime) {
    if (jumptime == 0.0f) return;
    // The turn is over after 0.3 s at the latest, however long the move is.
    const float span = std::min(jumptime, 0.3f);
    engine::Vector3 dir = waypoint.transform().position() - transform().position();
    // Standing on the waypoint leaves no direction to look in, so the present rotation is kept.
    if (glm::length(dir) < 1e-5f) return;
    engine::Quaternion target = engine::lookRotation(dir);
    // Keeping only y and w leaves a turn about the vertical axis, so a higher or lower waypoint
    // does not tilt the enemy; normalising makes it a valid rotation again.
    target.x = 0.0f;
    target.z = 0.0f;
    target = glm::normalize(target);
    engine::Transform* self = &transform();
    rotateTween = engine::Tweens::of(world())
                      .value(self, span, 0.0f, span,
                             [self, span, target](float r) {
                                 const float factor = std::max(0.0f, span - r / span);
                                 const engine::Quaternion from = self->rotation();
                                 self->setRotation(glm::normalize(from * (1.0f - factor) + target * factor));
                             })
                      .setEase(engine::Ease::Linear)
                      .onComplete([this, self, target] {
                          self->setRotation(target);
                          rotateTween = {};
                      });
}

void Npc::Stop() { NpcBasic::Stop(); }

// Runs the same steps as finishRoute: the enemy attacks from where it stands and its route counts
// as done.
void Npc::Kill() {
    RunWalkTween = {};
    GetPosList();
    Attack();
    IsMoveOver = true;
}

void Npc::finishRoute() {
    RunWalkTween = {};
    GetPosList();
    Attack();
    IsMoveOver = true;
}

void Npc::Active() {
    // index is the waypoint being walked to. It rises only when a move completes, so calling this
    // again during a move would start the same leg anew.
    if (isDie || index >= static_cast<int>(movePosList.size())) return;
    NpcTranfrom* waypoint = movePosList[static_cast<std::size_t>(index)].get();
    if (!waypoint) {
        engine::log::error("Npc: waypoint " + std::to_string(index) + " of " + object().name() + " is missing");
        return;
    }
    m_movePosData = waypoint;
    const ClassEnum::MoveType m = waypoint->movePosData.movetype;
    // A waypoint of kind One halts the route here: index does not advance and finishRoute is not
    // called.
    if (m == ClassEnum::MoveType::One) return;
    std::string clip;
    switch (m) {
    case ClassEnum::MoveType::Walk: clip = "Walk"; break;
    case ClassEnum::MoveType::Run: clip = "Run"; break;
    case ClassEnum::MoveType::Jump: clip = "Jumpxh"; break;
    case ClassEnum::MoveType::squat: clip = "squat"; break;
    default: break;  // Idel: no clip during the move
    }
    const engine::Vector3 goal = waypoint->transform().localPosition();
    // Both positions are local, so the time is right only if the enemy and its waypoints share the
    // same parent space.
    const float t = GetMoveTime(goal, m, 0);
    const int count = static_cast<int>(movePosList.size());
    if (m == ClassEnum::MoveType::Jump) jumpTo(*waypoint, goal, t, count);
    else moveTo(*waypoint, goal, t, clip, count);
}

void Npc::jumpTo(NpcTranfrom& waypoint, const engine::Vector3& goal, float t, int count) {
    auto& tweens = engine::Tweens::of(world());
    // The jump lasts at least as long as its clip, so the clip is slowed for long jumps but never
    // sped up: a 0.5 s move with a 1 s clip takes 1 s.
    t = std::max(t, clipLength("Jumpxh"));
    SetSpeed("Jumpxh", t);
    if (animation.get()) animation->stop();
    play("Jumpxh");
    ContinueRotaet(waypoint, t);
    RunWalkTween = tweens.localMove(transform(), goal, t).setEase(engine::Ease::Linear).onComplete([this, count] {
        // Advances first, so that Active picks the next waypoint; count was taken at the start of
        // the move.
        index += 1;
        if (index != count) {
            Active();
            return;
        }
        finishRoute();
    });
}

void Npc::moveTo(NpcTranfrom& waypoint, const engine::Vector3& goal, float t, const std::string& clip, int count) {
    auto& tweens = engine::Tweens::of(world());
    ContinueRotaet(waypoint, t);
    // Stopping the old clip lets the first update below find nothing playing and start the new
    // one.
    if (animation.get()) animation->stop();
    RunWalkTween = tweens.localMove(transform(), goal, t)
                       .setEase(engine::Ease::Linear)
                       .onUpdate([this, clip] {
                           // Starts the clip again whenever it has run out, so one that does not
                           // loop still covers the whole move. A squat move plays no clip on the
                           // way.
                           if (!animPlaying() && clip != "squat") play(clip);
                       })
                       .onComplete([this, clip, count] {
                           index += 1;
                           if (index != count) {
                               Active();
                               return;
                           }
                           if (clip != "squat") {
                               finishRoute();
                               return;
                           }
                           // Crouching at the last waypoint: get down, then attack from the crouch.
                           play("Idelsquat");
                           // The attack waits for the length of the crouching clip. RunWalkTween
                           // now holds this wait, so the route still counts as running until
                           // finishRoute clears it.
                           RunWalkTween = waitTween(clipLength("Idelsquat")).onComplete([this] {
                               finishRoute();
                               play("squat");
                           });
                       });
}
