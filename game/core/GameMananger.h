#pragma once
// GameMananger: the central state of the running game, one per process, kept across scene
// changes and reached through GameMananger::Instance. This is its start-up core: it publishes
// itself when created and obtains the save store when enabled, so the record is loaded (or a
// fresh save written) before anything else reads it.

#include "engine/scene/Component.h"
#include "game/core/PlayerInfo.h"

class GameMananger final : public engine::Component {
    ENGINE_COMPONENT(GameMananger)
public:
    static GameMananger* Instance;

    // The save store's live record (null until enabled).
    ::PlayerInfo* playerInfo = nullptr;

protected:
    void onCreated() override;
    void onEnabled() override;
    void onDestroyed() override;
};
