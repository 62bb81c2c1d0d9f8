#pragma once
// EventArgs<K>: the argument shape of each typed key of the event bus. Every listener added for K
// and every broadcast of K use exactly these argument types, so a mismatch is a compile error where
// the key is a constant (EventManager::AddEvent<K> / Broadcast<K>) and a logged refusal where it
// is only known at run time. Keys without a specialisation take no arguments (this includes keys
// 0 to 4, which are used by name on the string channel).

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>

#include "engine/core/Math.h"
#include "game/core/events/UIButtonEvent.h"

namespace engine {
class Sprite;  // the UI toolkit's picture asset
}
class GridPoolItem;  // a cell of the menu's equipment grid
namespace ClassEnum {
class EquipCompnent;  // a row view of the menu's gun list
}

// A list of argument types. Function is what a listener of the shape is stored as; Method<C> is
// the member function of C that fits it.
template <class... A>
struct EventShape {
    using Function = std::function<void(A...)>;
    template <class C>
    using Method = void (C::*)(A...);
    static constexpr std::size_t kArity = sizeof...(A);
};

template <UIButtonEvent K>
struct EventArgs {
    using Shape = EventShape<>;
};

// Pictures travel as the shared asset (null allowed); grid cells and gun rows as pointers that are
// valid for the duration of the call.
using EventSprite = std::shared_ptr<const engine::Sprite>;

#define VORTANE_EVENT_ARGS(key, ...)           \
    template <>                                \
    struct EventArgs<UIButtonEvent::key> {     \
        using Shape = EventShape<__VA_ARGS__>; \
    };

VORTANE_EVENT_ARGS(PlayerHp, float, float)  // health, health / maximum
VORTANE_EVENT_ARGS(IsHead, bool)
VORTANE_EVENT_ARGS(ShowSniperImage, bool)
VORTANE_EVENT_ARGS(BalanceMultiAward, int)  // gold multiplier
VORTANE_EVENT_ARGS(PrizeAward, bool)
VORTANE_EVENT_ARGS(PrizeRed, bool)        // show the red dot
VORTANE_EVENT_ARGS(SignInRed, bool)       // show the red dot
VORTANE_EVENT_ARGS(MissionRed, int)       // missions ready to collect
VORTANE_EVENT_ARGS(BuyGuns, ClassEnum::EquipCompnent*)
VORTANE_EVENT_ARGS(ParShopRed, bool)
VORTANE_EVENT_ARGS(SetIconSprite, EventSprite)
VORTANE_EVENT_ARGS(SetLeftAndRight, EventSprite, EventSprite, engine::Vector3)
VORTANE_EVENT_ARGS(FreshEquipInfo, bool)
VORTANE_EVENT_ARGS(ShowComposePar, int, engine::Vector3)
VORTANE_EVENT_ARGS(SetEquipTutorial, bool)
VORTANE_EVENT_ARGS(ShowMoveDamage, int)
VORTANE_EVENT_ARGS(ShootInHard, bool)
VORTANE_EVENT_ARGS(GoldAndDiamond, bool)  // true for gold and diamonds, false for a gun
VORTANE_EVENT_ARGS(SetEquipShop, bool)
VORTANE_EVENT_ARGS(ShowEquipProp, bool, int, int)
VORTANE_EVENT_ARGS(ShowDestroyEquipCheck, GridPoolItem*, bool)
VORTANE_EVENT_ARGS(MainBoxAwaredAd, int)  // 0, 1 or 2
VORTANE_EVENT_ARGS(EnemyCountUiShow, int, int)
VORTANE_EVENT_ARGS(TryOutNewWeapons, int)  // gun id
VORTANE_EVENT_ARGS(Isresurgence, bool)

#undef VORTANE_EVENT_ARGS

// A readable name of an argument type, for log lines.
template <class T>
struct EventArgName {
    static std::string get() { return typeid(T).name(); }
};
template <> struct EventArgName<bool> { static std::string get() { return "bool"; } };
template <> struct EventArgName<int> { static std::string get() { return "int"; } };
template <> struct EventArgName<float> { static std::string get() { return "float"; } };
template <> struct EventArgName<double> { static std::string get() { return "double"; } };
template <> struct EventArgName<engine::Vector3> { static std::string get() { return "Vector3"; } };
template <> struct EventArgName<EventSprite> { static std::string get() { return "Sprite"; } };
template <> struct EventArgName<GridPoolItem*> { static std::string get() { return "GridPoolItem"; } };
template <> struct EventArgName<ClassEnum::EquipCompnent*> { static std::string get() { return "EquipCompnent"; } };

// "(float, float)", "()".
template <class... A>
std::string describeEventShape() {
    std::string out = "(";
    bool first = true;
    ((out += (first ? "" : ", ") + EventArgName<A>::get(), first = false), ...);
    return out + ")";
}

// The shape of a key only known at run time.
const std::type_info& eventShapeOf(UIButtonEvent key);
std::string describeEventShapeOf(UIButtonEvent key);
