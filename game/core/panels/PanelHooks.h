#pragma once
// PanelHooks: what the panel framework asks of the game, as a world service. The panels do not
// know the game manager; the manager provides the real one when it is enabled, tests hand in a
// recording one. A world without one, or whose manager is gone, keeps the flag nowhere.
//
// Called on the main thread by UiMananger::OpenUi and UiBasic::Close at each use, so a service
// added later is the one used.

#include "engine/scene/WorldService.h"

namespace engine {
class World;
}

class PanelHooks : public engine::WorldService {
public:
    // The world's hooks, or a shared do-nothing one (it holds no state).
    static PanelHooks& of(const engine::World& world);

    // GameMananger::Get_IsStopGameActivity: the game's one "a panel is showing" flag, set by every
    // OpenUi and cleared by the Close of any panel.
    virtual void stopGameActivity(bool stopped) { (void)stopped; }
};
