/*
 * Shows the briefing of a special level and holds the game at time scale 0 until it is closed.
 * OpenForLevel decides from the level row whether to open; onStarted then pauses, fills texts and
 * icon from the same row and wires the buttons. The pause is shared with the gun try-out offer, so
 * closing checks whether that offer is still on screen.
 */
#include "game/battle/popups/UISceneDesPanel.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "game/core/data/Data.h"
#include "game/core/GameMananger.h"
#include "game/core/MyGame.h"
#include "game/core/data/SceneData.h"
#include "game/core/panels/UiMananger.h"

namespace {

// A handle whose target is unset or gone is skipped, so a missing text doesn't stop the rest of
// the panel from filling.
void setText(const engine::Handle<engine::Text>& text, std::string value) {
    if (engine::Text* t = text.get()) t->setText(std::move(value));
}

const SceneData* levelRow() {
    const GameMananger* game = GameMananger::Instance;
    return game ? Data::GetSceneData(game->SceneIndex) : nullptr;
}

// The gun try-out offer is on screen.
bool tryOutShown() {
    const UiMananger* manager = UiMananger::Live();
    const UiBasic* offer = manager ? manager->GetUibasic(ClassEnum::UIType::UiWeaponTryOut) : nullptr;
    return offer && offer->object().activeInHierarchy();
}

}  // namespace

bool UISceneDesPanel::OpenForLevel(engine::World& world) {
    const SceneData* row = levelRow();
    // Answering false leaves the time scale untouched, because the pause only happens in
    // onStarted.
    if (!row || row->SceneType != 1) return false;
    UiMananger::Get(world).OpenUi(ClassEnum::UIType::UISceneDesPanel);
    return UiMananger::Get(world).GetUibasic(ClassEnum::UIType::UISceneDesPanel) != nullptr;
}

void UISceneDesPanel::onStarted() {
    // Pauses before the row is looked at, so even a briefing without texts holds the game and
    // still gets its working buttons.
    world().setTimeScale(0.0);
    const SceneData* row = levelRow();
    setText(_t2, MyGame::GetStrLanguage(STR::SceneDes));
    if (row) {
        setText(_t1, MyGame::GetStrLanguage(static_cast<STR>(row->SceneDesA)));
        setText(_t3, MyGame::GetStrLanguage(static_cast<STR>(row->SceneDesB)));
    } else {
        engine::log::error("UISceneDesPanel: no level row for the level being played; the briefing has no texts");
    }
    setText(_TipText, MyGame::GetStrLanguage(STR::WaveTarget));
    setText(_GetText, MyGame::GetStrLanguage(STR::YES));
    // Other level types, or a picture that isn't assigned, keep the icon as it was.
    if (engine::Image* icon = _icon.get(); icon && row) {
        const std::shared_ptr<const engine::Sprite>* picture = row->Type == ClassEnum::Type::ChaiDan   ? &_caibao
                                                               : row->Type == ClassEnum::Type::ZhiLiao ? &_zhiliao
                                                                                                        : nullptr;
        if (picture && *picture) {
            icon->setSprite(*picture);
            icon->setNativeSize();
        }
    }
    AddEeve();
}

void UISceneDesPanel::AddEeve() {
    // The callback holds a handle rather than the raw pointer, so a click arriving after the panel
    // is destroyed does nothing.
    engine::Handle<UISceneDesPanel> self(this);
    auto close = [self] {
        if (UISceneDesPanel* panel = self.get()) panel->M_Close();
    };
    if (engine::Button* b = _buttonGet.get()) b->onClick().add(close);
    if (engine::Button* b = _close.get()) b->onClick().add(close);
}

void UISceneDesPanel::M_Close() {
    // The try-out offer shown over the briefing still holds the game; its own close lets it run.
    if (!tryOutShown()) world().setTimeScale(1.0);
    Close();
}
