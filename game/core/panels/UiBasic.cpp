/*
 * Shows a panel, hides it and tells whoever waits for it to close. Opening scales the object up
 * from nothing and hands over to WaitInfo when the tween ends, while panels on the plain list just
 * become active. Closing goes through the shared stop flag and then the queued callbacks, and
 * destruction unregisters the panel from the live manager.
 */
#include "game/core/panels/UiBasic.h"

#include <string_view>

#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "game/core/audio/AudioMananger.h"
#include "game/core/panels/PanelHooks.h"
#include "game/core/panels/UiMananger.h"

namespace {

// Panels that appear without the pop-in (and without WaitInfo). Template copies carry the
// template's name with a suffix, hence the substring test.
bool showsWithoutPopIn(std::string_view name) {
    for (std::string_view plain : {"UIMoneyPanel", "UIEquipPanel", "UITutorialPanel"})
        if (name.find(plain) != std::string_view::npos) return true;
    return false;
}

}  // namespace

void UiBasic::SetStopGameActivity(engine::World& world, bool stopped) {
    PanelHooks::of(world).stopGameActivity(stopped);
}

void UiBasic::Active() {
    // A panel without a canvas (a placed one) stays where it is.
    if (engine::Transform* canvas = can.get()) transform().setParent(canvas, true);
    if (showsWithoutPopIn(object().name())) {
        object().setActive(true);
    } else {
        transform().setLocalScale(engine::Vector3(0.0f));
        // The earlier tween is dropped first, so reopening within 0.1 s never leaves two of them
        // driving the same scale.
        tween.kill(false);
        object().setActive(true);
        // The panel may be destroyed before the tween ends; the handle then gives null and
        // WaitInfo is skipped.
        engine::Handle<UiBasic> self(this);
        tween = engine::Tweens::of(world())
                    .scale(transform(), engine::Vector3(1.0f), kPopInSeconds)
                    .setEase(engine::Ease::OutBack)
                    .setUnscaled()
                    .onComplete([self] {
                        if (UiBasic* panel = self.get()) panel->WaitInfo();
                    });
    }
    // UiMananger::TopPanel compares sibling indices, so this move is also what makes the panel
    // count as the front one.
    transform().setAsLastSibling();
}

void UiBasic::Close() {
    object().setActive(false);
    // The flag is cleared before the callbacks run, so a callback that opens another panel leaves
    // it set.
    SetStopGameActivity(world(), false);
    InsertEventClose();
}

void UiBasic::InsertEventClose() {
    std::vector<std::function<void()>> handlers;
    // Swapping empties the member first, so a callback can add another without disturbing this
    // loop.
    handlers.swap(closeInserEvent);
    for (auto& handler : handlers)
        if (handler) handler();
}

void UiBasic::GetcloseInserEvent(std::function<void()> handler) { closeInserEvent.push_back(std::move(handler)); }

void UiBasic::SetPrameter(ClassEnum::UIType type, engine::Transform* canvas) {
    UIType = type;
    can = canvas;
}

void UiBasic::PlayClik() { AudioMananger::GetAudioMananger(world()).SoundPlay(DBMusic::Clik, 1.0f, nullptr, 1.0f); }

void UiBasic::onDestroyed() {
    // Live, not Get, because a panel going away at shutdown must not create a new manager.
    if (UiMananger* manager = UiMananger::Live()) manager->PanelDestroyed(*this);
    RemoveEeve();
}
