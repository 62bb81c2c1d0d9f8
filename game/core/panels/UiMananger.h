#pragma once
// UiMananger: the panel manager. It keeps at most one live panel per ClassEnum::UIType key,
// creates a panel on first use from the template the resource registry holds for the key (under
// the scene's canvas, the object tagged "Canvas"), shows it, and finds it again for callers.
// Panels live under their scene's canvas, so a scene change destroys them; a destroyed panel
// drops its key and the next OpenUi makes a fresh one.
//
// One per process, on its own object "UIMananger": Get makes it on first use; the game manager
// calls onStart once when it first starts, before any panel registers, which makes the map and
// keeps the object across scene changes.

#include <map>
#include <optional>
#include <string>

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"
#include "game/core/data/ClassEnumUIType.h"

class UiBasic;

class UiMananger final : public engine::Component {
    ENGINE_COMPONENT(UiMananger)
public:
    // The live manager, made in `world` when there is none (never made, or its object destroyed).
    static UiMananger& Get(engine::World& world);
    // The live manager or null; never makes one.
    static UiMananger* Live() { return _instance.get(); }

    // Starts the manager: a new empty map (dropping every registration) and the object kept
    // across scene changes.
    void onStart();

    // Shows the panel of the key, creating it first from its template when none is registered.
    // Without a usable template (or a registered panel that is gone) it logs
    // "获取面板失败  面板====>" with the key's name and shows nothing.
    void OpenUi(ClassEnum::UIType uIType);
    // The registered live panel of the key, or null. Callers cast it to the key's panel class.
    UiBasic* GetUibasic(ClassEnum::UIType uIType) const;
    // Hides the registered panel; unlike UiBasic::Close it runs no close callback and leaves the
    // "a panel is showing" flag alone.
    void ClosePanel(ClassEnum::UIType uIType);
    // Registers a placed panel under the key unless the key is taken (the first one stays).
    void AddPanel(ClassEnum::UIType uIType, UiBasic* panel);
    // Drops the key's registration, if any.
    void RemovePanel(ClassEnum::UIType uIType);
    // The open panel in front of the others: of the registered panels shown, other than the
    // current full-screen one (SetCurretnType), the one last in its parent's children (OpenUi puts
    // a panel in front as it shows it). Null when none is open.
    UiBasic* TopPanel() const;
    // Called by a panel being destroyed: drops its key when it is the one registered there (or
    // the one registered there is gone), never another panel's registration.
    void PanelDestroyed(const UiBasic& panel);
    // The scene's canvas: the cached one while it lives, else the object tagged "Canvas" (cached).
    // Null, logged, when the scene has none.
    engine::Transform* GetCan();
    // Replaces the active scene with `scene` at the end of this frame.
    void CutScene(const std::string& scene);

    // The current top-level screen: UiMainPanel in the menu, UICon during a battle.
    ClassEnum::UIType SetCurretnType() const { return CurrntUIType; }
    void SetCurretnType(ClassEnum::UIType type) { CurrntUIType = type; }

    // The registrations, for inspection; empty until onStart (or the first OpenUi).
    std::size_t registeredCount() const { return UIDic ? UIDic->size() : 0; }

private:
    static engine::Handle<UiMananger> _instance;
    ClassEnum::UIType CurrntUIType = ClassEnum::UIType::UiMainPanel;
    std::optional<std::map<ClassEnum::UIType, engine::Handle<UiBasic>>> UIDic;
    engine::Handle<engine::Transform> can;
};
