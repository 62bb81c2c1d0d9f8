#pragma once
// EventManager: the event bus between panels, battle objects and the game manager. Senders
// broadcast a UIButtonEvent key; every listener of that key is called synchronously, in the order
// the listeners were added, with the broadcast's arguments. A second, string-keyed channel carries
// the battle controls' notifications (keys 0 to 4 by name).
//
// Every listener belongs to an owner (the component that added it): once the owner is destroyed
// the listener is never called again and is dropped from its key. Owners still remove their keys
// when they are taken down (RemoveEeve and the like), as the key lists are shared.
//
// Typed channel, key known when compiling (the usual case):
//     EventManager::AddEvent<UIButtonEvent::PlayerHp>(this, &UICon::ShowPalyerHp);
//     EventManager::AddEvent<UIButtonEvent::PlayerHit>(this, [this] { flash(); });
//     EventManager::Broadcast<UIButtonEvent::PlayerHp>(hp, hp / maxHp);
// A listener or broadcast of another shape than EventArgs<K> does not compile. Where the key is a
// value (the rewarded-video dispatch), the run-time forms check the shape, log a mismatch and
// refuse it:
//     EventManager::Broadcast(key);                        // a key without arguments
//     EventManager::AddEvent<int>(key, this, listener);    // explicit argument types
//
// Both tables live for the whole process, are created empty on first use and survive scene
// changes. Main thread only.

#include <any>
#include <array>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/Handle.h"
#include "game/core/events/EventArgs.h"
#include "game/core/events/UIButtonEvent.h"

namespace eventbus {

// The parameter types of a callable with one call operator (a lambda, a function pointer, a
// std::function), without references and qualifiers; void for generic callables.
template <class F>
struct CallParams {
    using type = void;
};
template <class R, class... P>
struct CallParams<R (*)(P...)> {
    using type = std::tuple<std::remove_cvref_t<P>...>;
};
template <class R, class... P>
struct CallParams<R (*)(P...) noexcept> : CallParams<R (*)(P...)> {};
template <class R, class C, class... P>
struct CallParams<R (C::*)(P...)> : CallParams<R (*)(P...)> {};
template <class R, class C, class... P>
struct CallParams<R (C::*)(P...) const> : CallParams<R (*)(P...)> {};
template <class R, class C, class... P>
struct CallParams<R (C::*)(P...) noexcept> : CallParams<R (*)(P...)> {};
template <class R, class C, class... P>
struct CallParams<R (C::*)(P...) const noexcept> : CallParams<R (*)(P...)> {};

template <class F>
    requires requires { &F::operator(); }
struct CallParams<F> : CallParams<decltype(&F::operator())> {};

template <class F, class Shape>
struct ListenerFits;
template <class F, class... A>
struct ListenerFits<F, EventShape<A...>> {
    using Params = typename CallParams<std::decay_t<F>>::type;
    // Callable with exactly the shape's arguments; when its parameters can be read, they must be
    // the shape's types (so a listener of int is not quietly fed a float).
    static constexpr bool value =
        std::is_invocable_r_v<void, std::decay_t<F>&, A...> &&
        (std::is_void_v<Params> || std::is_same_v<Params, std::tuple<std::remove_cvref_t<A>...>>);
};

// An argument passes as the shape's type when it converts implicitly and without narrowing.
template <class To, class From>
concept PassesAs = std::is_convertible_v<From, To> && requires(From&& from) { To{std::forward<From>(from)}; };

template <class Shape, class... From>
struct ArgumentsFit : std::false_type {};
template <class... To, class... From>
    requires(sizeof...(To) == sizeof...(From))
struct ArgumentsFit<EventShape<To...>, From...> : std::bool_constant<(PassesAs<To, From> && ...)> {};

// One listener of the typed channel: its owner and a Shape::Function of its key's shape.
struct TypedListener {
    engine::Handle<engine::Tracked> owner;
    std::shared_ptr<const void> function;
};

// Identity of a string-channel listener: its owner, its class and its member function.
struct ListenerId {
    engine::Handle<engine::Tracked> owner;
    std::type_index ownerClass = typeid(void);
    std::array<unsigned char, 2 * sizeof(void*)> method{};
    friend bool operator==(const ListenerId& a, const ListenerId& b) {
        return a.owner == b.owner && a.ownerClass == b.ownerClass && a.method == b.method;
    }
};

struct MessageListener {
    ListenerId id;
    std::function<void(const std::any&)> call;
};

}  // namespace eventbus

// A listener fits key K: invocable with EventArgs<K>'s arguments, of exactly those parameter types.
template <UIButtonEvent K, class F>
concept EventListenerFor = eventbus::ListenerFits<F, typename EventArgs<K>::Shape>::value;
// The arguments of a broadcast fit key K.
template <UIButtonEvent K, class... A>
concept EventArgumentsFor = eventbus::ArgumentsFit<typename EventArgs<K>::Shape, A...>::value;

class EventManager {
public:
    EventManager() = delete;

    // --- Typed channel ---------------------------------------------------------------------
    // Appends `listener` to key K; no duplicate check, so a listener added twice runs twice.
    // False (logged) when there is no owner.
    template <UIButtonEvent K, class F>
        requires EventListenerFor<K, F>
    static bool AddEvent(const engine::Tracked* owner, F&& listener) {
        using Shape = typename EventArgs<K>::Shape;
        return addTyped(K, owner, typeid(Shape), std::make_shared<const typename Shape::Function>(std::forward<F>(listener)));
    }
    // The same with a member function of the owner.
    template <UIButtonEvent K, class C>
    static bool AddEvent(C* owner, typename EventArgs<K>::Shape::template Method<C> method) {
        static_assert(std::is_base_of_v<engine::Tracked, C>, "listeners belong to a component or object");
        engine::Handle<C> self(owner);
        return AddEvent<K>(owner, memberCaller(self, method, typename EventArgs<K>::Shape{}));
    }
    // Run-time key: the argument types are spelled out (AddEvent<int>(key, ...)) and must be the
    // key's shape, else the listener is refused with a log line.
    template <class... A>
    static bool AddEvent(UIButtonEvent key, const engine::Tracked* owner, std::type_identity_t<std::function<void(A...)>> listener) {
        using Shape = EventShape<A...>;
        if (!checkShape(key, typeid(Shape), "AddEvent", describeEventShape<A...>())) return false;
        return addTyped(key, owner, typeid(Shape), std::make_shared<const typename Shape::Function>(std::move(listener)));
    }

    // Calls every listener of K once, in the order of addition; nothing when K has none.
    template <UIButtonEvent K, class... A>
        requires EventArgumentsFor<K, A...>
    static void Broadcast(A&&... args) {
        dispatch<typename EventArgs<K>::Shape>(K, std::forward<A>(args)...);
    }
    // Run-time key: the arguments' own types must be the key's shape (pass 1.0f, not 1.0); a
    // mismatch is logged and nothing is called. True when the shape fitted.
    template <class... A>
    static bool Broadcast(UIButtonEvent key, const A&... args) {
        using Shape = EventShape<std::decay_t<A>...>;
        if (!checkShape(key, typeid(Shape), "Broadcast", describeEventShape<std::decay_t<A>...>())) return false;
        dispatch<Shape>(key, args...);
        return true;
    }

    // Drops the key with all its listeners; the next AddEvent starts a fresh list.
    static void Removemag(UIButtonEvent key);

    // --- String channel --------------------------------------------------------------------
    // Registers owner->method under the name; a listener is registered at most once per name, so
    // registering it again moves it to the end of the order.
    template <class C, class M>
    static void Register(std::string_view msgName, C* owner, void (M::*method)(const std::any&)) {
        static_assert(std::is_base_of_v<engine::Tracked, C>, "listeners belong to a component or object");
        static_assert(std::is_base_of_v<M, C>, "the method must belong to the owner's class");
        engine::Handle<C> self(owner);
        registerMessage(msgName, idOf(owner, method), [self, method](const std::any& data) {
            if (C* c = self.get()) (c->*method)(data);
        });
    }
    template <class C, class M>
    static void Register(UIButtonEvent key, C* owner, void (M::*method)(const std::any&)) {
        Register(UIButtonEventName(key), owner, method);
    }
    // Calls the name's listeners in order with `data`; nothing when the name is not registered.
    static void Send(std::string_view msgName, const std::any& data = {});
    static void Send(UIButtonEvent key, const std::any& data = {}) { Send(UIButtonEventName(key), data); }
    // Removes one registration of owner->method; the name itself stays registered.
    template <class C, class M>
    static void UnRegister(std::string_view msgName, C* owner, void (M::*method)(const std::any&)) {
        unregisterMessage(msgName, idOf(owner, method));
    }
    template <class C, class M>
    static void UnRegister(UIButtonEvent key, C* owner, void (M::*method)(const std::any&)) {
        UnRegister(UIButtonEventName(key), owner, method);
    }
    // Drops the name and all its listeners.
    static void UnRegisterAll(std::string_view msgName);
    static void UnRegisterAll(UIButtonEvent key) { UnRegisterAll(UIButtonEventName(key)); }

    // --- Inspection and reset --------------------------------------------------------------
    static bool hasKey(UIButtonEvent key);
    static std::size_t listenerCount(UIButtonEvent key);  // listeners whose owner is alive
    static bool hasName(std::string_view msgName);
    static std::size_t listenerCount(std::string_view msgName);
    // Empties both tables: a fresh start of the process (tests).
    static void clearAll();

private:
    static bool addTyped(UIButtonEvent key, const engine::Tracked* owner, const std::type_info& shape,
                         std::shared_ptr<const void> function);
    static bool checkShape(UIButtonEvent key, const std::type_info& shape, std::string_view operation,
                           const std::string& shapeText);
    // The key's listeners at the moment of the broadcast: listeners added or keys removed by a
    // listener take effect from the next broadcast.
    static std::vector<eventbus::TypedListener> snapshot(UIButtonEvent key);
    static void pruneDead(UIButtonEvent key);

    template <class Shape, class... A>
    static void dispatch(UIButtonEvent key, A&&... args) {
        const std::vector<eventbus::TypedListener> listeners = snapshot(key);
        if (listeners.empty()) return;
        bool sawDead = false;
        for (const eventbus::TypedListener& l : listeners) {
            if (!l.owner.get()) {
                sawDead = true;
                continue;
            }
            (*static_cast<const typename Shape::Function*>(l.function.get()))(args...);
        }
        if (sawDead) pruneDead(key);
    }

    template <class C, class... A>
    static auto memberCaller(engine::Handle<C> self, void (C::*method)(A...), EventShape<A...>) {
        return [self, method](A... args) {
            if (C* c = self.get()) (c->*method)(args...);
        };
    }

    // Two registrations are the same listener when owner, the method's class and the method match.
    template <class C, class M>
    static eventbus::ListenerId idOf(C* owner, void (M::*method)(const std::any&)) {
        static_assert(sizeof(method) <= sizeof(eventbus::ListenerId::method), "member pointers wider than expected");
        eventbus::ListenerId id;
        id.owner = engine::Handle<engine::Tracked>(owner);
        id.ownerClass = typeid(M);
        std::memcpy(id.method.data(), &method, sizeof(method));
        return id;
    }
    static void registerMessage(std::string_view msgName, eventbus::ListenerId id,
                                std::function<void(const std::any&)> call);
    static void unregisterMessage(std::string_view msgName, const eventbus::ListenerId& id);
};
