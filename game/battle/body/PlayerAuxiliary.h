#pragma once
// PlayerAuxiliary: the escort figures of an escort level (a level row with SceneType 1) - a medic,
// a wounded man and a bomb defuser, each with an animator. It lives in the level's path template
// beside the firing point and is what the enemies aim at on such a level (the gun controller's
// shot target). One per level scene; `_instance` is the latest created.
//
// Callers: the gun controller when it starts on an escort level (Info with the level's objective
// kind), the wave manager when two enemies remain (Exit, which has nothing to do).

#include "engine/anim/Animator.h"
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "game/core/data/ClassEnum.h"

class PlayerAuxiliary final : public engine::Component {
    ENGINE_COMPONENT(PlayerAuxiliary)
public:
    template <class F>
    static void describe(F& f) {
        f.field("_player", &PlayerAuxiliary::_player);
        f.field("_shangyuanAndZhadan", &PlayerAuxiliary::_shangyuanAndZhadan);
        f.field("_caidan", &PlayerAuxiliary::_caidan);
        f.field("type", &PlayerAuxiliary::type_);
    }

    // Keeps the objective kind, hides the figures it does not use and starts their animations.
    void Info(ClassEnum::Type kind);
    // The kind's animation triggers: heal "jiuzhi" (medic) and "tangzhe" (wounded man), defuse
    // "chaibao" (defuser); none for an ordinary level.
    void Active();
    void Exit() {}

    static PlayerAuxiliary* _instance;

    engine::Handle<engine::Animator> _player;              // the medic
    engine::Handle<engine::Animator> _shangyuanAndZhadan;  // the wounded man
    engine::Handle<engine::Animator> _caidan;              // the bomb defuser
    // The figures' `type` field (the component's own type() is the engine's, hence the underscore).
    ClassEnum::Type type_ = ClassEnum::Type::One;

protected:
    void onCreated() override { _instance = this; }
    void onDestroyed() override {
        if (_instance == this) _instance = nullptr;
    }
};
