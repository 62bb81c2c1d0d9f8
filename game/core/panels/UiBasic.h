#pragma once
// UiBasic: the base of every panel (dialog or screen), on the root object of the panel's
// template. The panel manager creates a panel from its template on first use under the scene's
// canvas, calls SetPrameter, registers it under its key and shows it with Active; a panel placed
// in a scene registers itself with UiMananger::AddPanel.
//
// The seven overridable operations, in this order: Active (shows the panel with a 0.1 s pop-in on
// real time), Close (hides it and runs the close callbacks once), Info (fills it), InfoComponent
// (finds its child widgets), AddEeve / RemoveEeve (add and remove its event-bus listeners) and
// WaitInfo (its entry animation, run when the pop-in ends). The base runs WaitInfo after the
// pop-in and RemoveEeve when the panel is destroyed; the panels call the others themselves.

#include <functional>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"
#include "game/core/data/ClassEnumUIType.h"

namespace engine {
class World;
}

class UiBasic : public engine::Component {
    ENGINE_COMPONENT(UiBasic)
public:
    template <class F>
    static void describe(F& f) {
        f.field("UIType", &UiBasic::UIType);
    }

    virtual void Active();
    virtual void Close();
    virtual void Info() {}
    virtual void InfoComponent() {}
    virtual void AddEeve() {}
    virtual void RemoveEeve() {}
    virtual void WaitInfo() {}
    // The desktop's Escape key on the topmost panel: the panel's own way out (its close button's
    // handler). The base closes it.
    virtual void EscapeClose() { Close(); }

    // Runs every close callback added since the last run, in the order added, and forgets them,
    // so each runs once. One added by a callback while they run waits for the next close.
    void InsertEventClose();
    // The close callbacks waiting for the next close.
    const std::vector<std::function<void()>>& GetcloseInserEvent() const { return closeInserEvent; }
    // ADDS a callback for the next close (it never replaces the ones already added).
    void GetcloseInserEvent(std::function<void()> handler);

    // Called by the panel manager when it creates the panel: its key and its canvas.
    void SetPrameter(ClassEnum::UIType type, engine::Transform* canvas);
    // The click sound (DBMusic::Clik, once, volume 1, pitch 1, not positioned).
    void PlayClik();

    // The game's one "a panel is showing" flag (the game manager's Get_IsStopGameActivity): set by
    // every OpenUi, cleared by the Close of any panel. It goes to `world`'s PanelHooks, which the
    // game manager provides; without one the flag is not kept anywhere.
    static void SetStopGameActivity(engine::World& world, bool stopped);

    ClassEnum::UIType UIType = ClassEnum::UIType::UiMainPanel;  // a placed panel keeps 0 unless it sets its own
    engine::Handle<engine::Transform> can;  // the canvas it belongs to
    engine::Tween tween;                    // the running pop-in
    engine::Tween tweenClose;               // not used
    std::vector<std::function<void()>> closeInserEvent;

    static constexpr float kPopInSeconds = 0.1f;

protected:
    void onDestroyed() override;
};
