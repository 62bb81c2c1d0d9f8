#pragma once
// StartLoad: the bootstrap of a level scene, on an object at the scene's root. When its component
// is created it takes the level's wave template "Wave<n>" and player-path template "Player<n>"
// (n = GameMananger::GetSceneIndex) from the level bundles (LoadPlayerWaveAb) and places copies
// under its own object; the wave manager, the player's body and the battle screen inside them
// then start the battle.
//
// A level without both templates cannot be played: one line is logged, nothing is placed and the
// menu ("StartScene") loads at the end of the frame.

#include <string>

#include "engine/scene/Component.h"

struct PlayerInfo;

class StartLoad final : public engine::Component {
    ENGINE_COMPONENT(StartLoad)
public:
    template <class F>
    static void describe(F& f) {
        f.field("Y", &StartLoad::Y);
    }

    ::PlayerInfo* PlayerInfo = nullptr;  // the save store's record when the level was built
    float Y = 0.0f;  // the local height at which the waves are placed (set by the scene)

protected:
    void onCreated() override;
};
