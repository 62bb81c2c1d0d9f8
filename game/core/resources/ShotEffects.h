#pragma once
// ShotEffects: one gun-fire effect of the resource holder's list: the effect's id (compared with
// the saved PlayerInfo::ParticleIndex) and the template of the particle effect it stands for.

#include <memory>

#include "engine/scene/SceneDocument.h"

struct ShotEffects {
    template <class F>
    static void describe(F& f) {
        f.field("id", &ShotEffects::id);
        f.field("effect", &ShotEffects::effect);
    }

    ShotEffects() = default;
    ShotEffects(int effectId, std::shared_ptr<const engine::Template> effectTemplate)
        : id(effectId), effect(std::move(effectTemplate)) {}

    int id = 0;
    std::shared_ptr<const engine::Template> effect;
};
