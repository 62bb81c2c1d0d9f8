#pragma once
// GameMananger: the central state of the running game, one per process, kept across scene
// changes and reached through GameMananger::Instance. This is its start-up core: it publishes
// itself when created and obtains the save store when enabled, so the record is loaded (or a
// fresh save written) before anything else reads it.

#include <memory>

#include "engine/scene/Component.h"
#include "engine/scene/SceneDocument.h"
#include "game/core/PlayerInfo.h"

class GameMananger final : public engine::Component {
    ENGINE_COMPONENT(GameMananger)
public:
    template <class F>
    static void describe(F& f) {
        f.field("TipsContent", &GameMananger::TipsContent);
        f.field("PowerContent", &GameMananger::PowerContent);
    }

    static GameMananger* Instance;

    // The tip pop-up (a root image with a child "Text") and the power pop-up (a root image, a
    // child "Text", a child "Power" whose child "Image" is the arrow); set by the first scene.
    std::shared_ptr<const engine::Template> TipsContent;
    std::shared_ptr<const engine::Template> PowerContent;

    // The save store's live record (null until enabled).
    ::PlayerInfo* playerInfo = nullptr;

protected:
    void onCreated() override;
    void onEnabled() override;
    void onDestroyed() override;
};
