/*
 * Opens panels by key and keeps track of them through handles, so a destroyed panel reads as null
 * instead of dangling. OpenUi is the main path: it looks the key up, builds a copy under the
 * canvas if the key is free, then activates the panel and raises the stop flag. Panels report
 * their own destruction through PanelDestroyed, which frees the key for the next opening.
 */
#include "game/core/panels/UiMananger.h"

#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "game/core/resources/ResourceMananger.h"
#include "game/core/data/Tag.h"
#include "game/core/panels/UiBasic.h"

engine::Handle<UiMananger> UiMananger::_instance;

UiMananger& UiMananger::Get(engine::World& world) {
    if (UiMananger* live = _instance.get()) return *live;
    engine::Object* holder = world.createObject("UIMananger");
    _instance = holder->addComponent<UiMananger>();
    return *_instance.get();
}

void UiMananger::onStart() {
    UIDic.emplace();
    world().keepAcrossLoads(&object());
}

void UiMananger::OpenUi(ClassEnum::UIType uIType) {
    // A panel can be opened before onStart has made the map; a later onStart replaces that map and
    // forgets the panel.
    if (!UIDic) UIDic.emplace();
    if (!UIDic->contains(uIType)) {
        if (ResourceMananger::TemplatePtr prefab = ResourceMananger::GetUIObj(uIType)) {
            engine::Transform* canvas = GetCan();
            engine::Object* copy = world().instantiate(prefab->root(), canvas);
            if (UiBasic* panel = copy->getComponent<UiBasic>()) {
                // This must come before Active, which moves the panel under this canvas, and
                // PanelDestroyed later searches by the key stored here. Without it the panel would
                // keep the default key and its real entry would not be found.
                panel->SetPrameter(uIType, canvas);
                UIDic->emplace(uIType, panel);
            } else {
                // Not a panel: nobody would ever find or close it, so it does not stay on screen.
                world().destroy(copy);
            }
        }
    }
    // The second lookup serves both a panel registered earlier and one just created; a failed
    // creation leaves no entry and ends in the log line.
    auto it = UIDic->find(uIType);
    if (it != UIDic->end()) {
        if (UiBasic* panel = it->second.get()) {
            panel->Active();
            UiBasic::SetStopGameActivity(world(), true);
            return;
        }
    }
    engine::log::error(engine::log::concat("获取面板失败  面板====>", enumName(uIType)));
}

UiBasic* UiMananger::TopPanel() const {
    if (!UIDic) return nullptr;
    UiBasic* top = nullptr;
    for (const auto& [key, handle] : *UIDic) {
        UiBasic* panel = handle.get();
        if (!panel || key == CurrntUIType || !panel->object().activeInHierarchy()) continue;
        // OpenUi moves what it shows to the last place, so the highest index is the latest opened
        // among panels sharing a parent.
        if (!top || panel->transform().siblingIndex() > top->transform().siblingIndex()) top = panel;
    }
    return top;
}

UiBasic* UiMananger::GetUibasic(ClassEnum::UIType uIType) const {
    if (!UIDic) return nullptr;
    auto it = UIDic->find(uIType);
    return it == UIDic->end() ? nullptr : it->second.get();
}

void UiMananger::ClosePanel(ClassEnum::UIType uIType) {
    if (UiBasic* panel = GetUibasic(uIType)) panel->object().setActive(false);
}

void UiMananger::AddPanel(ClassEnum::UIType uIType, UiBasic* panel) {
    if (!UIDic) UIDic.emplace();
    UIDic->try_emplace(uIType, panel);
}

void UiMananger::RemovePanel(ClassEnum::UIType uIType) {
    if (UIDic) UIDic->erase(uIType);
}

void UiMananger::PanelDestroyed(const UiBasic& panel) {
    if (!UIDic) return;
    auto it = UIDic->find(panel.UIType);
    if (it == UIDic->end()) return;
    // The handle may already read null while its panel is being destroyed, so null counts as a
    // match. A second placed panel that AddPanel turned down finds a different live panel here and
    // leaves it registered.
    const UiBasic* registered = it->second.get();
    if (registered == &panel || registered == nullptr) UIDic->erase(it);
}

engine::Transform* UiMananger::GetCan() {
    // A canvas queued for destruction can still be reached through its handle, but panels put
    // under it would go with it.
    if (engine::Transform* cached = can.get(); cached && !cached->object().destroyQueued()) return cached;
    engine::Object* tagged = world().findWithTag(Tag::Canvas);
    if (!tagged) {
        engine::log::error("UiMananger: the scene has no object tagged \"Canvas\"; panels go to the scene's root");
        can.reset();
        return nullptr;
    }
    can = &tagged->transform();
    return can.get();
}

void UiMananger::CutScene(const std::string& scene) { world().loadScene(scene); }
