#pragma once
// UISceneDesPanel: the level briefing (key 26) of a special level (SceneData::SceneType 1): the
// title, the level's two description texts, the objective line and the objective's icon (defuse
// or heal). It pauses the game while shown; either button lets the game run again and closes it,
// except that a gun try-out offer still open keeps the game paused (the offer's own close lets
// it run).
//
// The battle screen opens it at the start of a level through OpenForLevel.

#include <memory>

#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/core/panels/UiBasic.h"

namespace engine {
class World;
}

class UISceneDesPanel final : public UiBasic {
    ENGINE_COMPONENT(UISceneDesPanel)
public:
    template <class F>
    static void describe(F& f) {
        UiBasic::describe(f);
        f.field("_icon", &UISceneDesPanel::_icon);
        f.field("_t1", &UISceneDesPanel::_t1);
        f.field("_t2", &UISceneDesPanel::_t2);
        f.field("_t3", &UISceneDesPanel::_t3);
        f.field("_GetText", &UISceneDesPanel::_GetText);
        f.field("_TipText", &UISceneDesPanel::_TipText);
        f.field("_buttonGet", &UISceneDesPanel::_buttonGet);
        f.field("_close", &UISceneDesPanel::_close);
        f.field("_caibao", &UISceneDesPanel::_caibao);
        f.field("_zhiliao", &UISceneDesPanel::_zhiliao);
    }

    // The entry point for the battle screen at the start of a level: opens the briefing when the
    // level being played (GameMananger::SceneIndex) is a special level, and says whether it did.
    static bool OpenForLevel(engine::World& world);

    // Both buttons: the game runs again (unless the try-out offer is open) and the panel closes.
    void AddEeve() override;
    // The same as the buttons (nothing calls it).
    void M_Close();

    engine::Handle<engine::Image> _icon;
    engine::Handle<engine::Text> _t1;
    engine::Handle<engine::Text> _t2;
    engine::Handle<engine::Text> _t3;
    engine::Handle<engine::Text> _GetText;
    engine::Handle<engine::Text> _TipText;
    engine::Handle<engine::Button> _buttonGet;
    engine::Handle<engine::Button> _close;
    std::shared_ptr<const engine::Sprite> _caibao;   // defuse icon
    std::shared_ptr<const engine::Sprite> _zhiliao;  // heal icon

protected:
    void onStarted() override;
};
