#pragma once
// AudioObJ: one row of the resource registry's clip list: a sound id and its clip. Set in the
// scene data of the resource holder.

#include <memory>

#include "engine/audio/AudioClip.h"
#include "game/core/audio/DBMusic.h"

struct AudioObJ {
    template <class F>
    static void describe(F& f) {
        f.field("ID", &AudioObJ::ID);
        f.field("audioClip", &AudioObJ::audioClip);
    }

    AudioObJ() = default;
    AudioObJ(DBMusic id, std::shared_ptr<const engine::AudioClip> clip) : ID(id), audioClip(std::move(clip)) {}

    DBMusic ID = DBMusic::Upgrade;
    std::shared_ptr<const engine::AudioClip> audioClip;
};
