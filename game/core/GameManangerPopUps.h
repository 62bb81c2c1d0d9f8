#pragma once
// The game manager's pooled pop-ups: the floating tip and the power pop-up. Each shows on top of
// the framework's canvas, rises and fades, then goes back to an idle pool under the manager's
// object to be used again. Owned by GameMananger (ShowTips, ShowPower forward here); its routines
// and tweens belong to the manager's object and end with it.

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

#include "engine/routine/Routine.h"
#include "engine/core/Handle.h"

namespace engine {
class Object;
class Template;
class Transform;
}  // namespace engine
class GameMananger;

class GameManangerPopUps {
public:
    // Observers (tests, a debug overlay), told each tip and each power change, shown or not.
    std::function<void(const std::string&)> tipView;
    std::function<void(int, int)> powerView;

    // Logs the tip at info level; when the manager is live, shows it for 1 s.
    void showTip(GameMananger& game, const std::string& content);
    // The power pop-up counting from `index` to `last`, the arrow up when it rises.
    void showPower(GameMananger& game, int index, int last);

private:
    // Pool children of the manager's object: 0 keeps idle tips, 1 idle power pop-ups. Made when
    // the scene doesn't provide them.
    static engine::Transform* pool(GameMananger& game, int index);
    // A pop-up from pool `index` (re-parented to the canvas), or a new one from `content`; null
    // (logged) without a template or a canvas.
    static engine::Object* take(GameMananger& game, int index, const std::shared_ptr<const engine::Template>& content,
                                const char* what);
    // Gives the graphics at `paths` of a pop-up the colour they have in `content` (opaque white
    // without a template), undoing the last showing's fade.
    static void restoreLook(engine::Object& popUp, const engine::Template* content,
                            std::initializer_list<std::string_view> paths);
    static void returnToPool(GameMananger& game, engine::Object& popUp, int index);
    static engine::Routine tipRoutine(GameMananger& game, engine::Handle<engine::Object> tip);
    static engine::Routine powerRoutine(GameMananger& game, engine::Handle<engine::Object> popUp, int index, int last);
};
