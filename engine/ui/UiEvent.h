#pragma once
// UiEvent<Args...>: a list of listeners a widget calls (a button's click, a toggle's value change).
// A listener may name an owner (an object or component); once the owner is destroyed the listener
// is skipped and dropped, so a panel's click handler can never run after the panel is gone.
// Listeners added during a call run from the next call on; listeners removed during a call are
// not called afterwards, not even later in that same call.

#include <cstddef>
#include <functional>
#include <vector>

#include "engine/core/Handle.h"

namespace engine {

using ListenerId = int;

template <class... Args>
class UiEvent {
public:
    using Function = std::function<void(Args...)>;

    ListenerId add(Function fn, const Tracked* owner = nullptr) {
        const ListenerId id = nextId_++;
        listeners_.push_back({id, std::move(fn), Handle<Tracked>(owner), owner != nullptr});
        return id;
    }
    void remove(ListenerId id) {
        for (auto& l : listeners_)
            if (l.id == id) l.id = 0;
        compact();
    }
    void removeAll() {
        for (auto& l : listeners_) l.id = 0;
        compact();
    }
    std::size_t count() const {
        std::size_t n = 0;
        for (const auto& l : listeners_)
            if (l.id != 0 && (!l.owned || l.owner)) ++n;
        return n;
    }
    void invoke(Args... args) {
        ++depth_;
        const std::size_t n = listeners_.size();
        for (std::size_t i = 0; i < n; ++i) {
            if (listeners_[i].id == 0) continue;
            if (listeners_[i].owned && !listeners_[i].owner) {
                listeners_[i].id = 0;
                continue;
            }
            Function fn = listeners_[i].fn;  // a copy: the listener may add or remove listeners
            fn(args...);
        }
        --depth_;
        compact();
    }

private:
    struct Listener {
        ListenerId id;
        Function fn;
        Handle<Tracked> owner;
        bool owned;
    };
    void compact() {
        if (depth_ == 0) std::erase_if(listeners_, [](const Listener& l) { return l.id == 0; });
    }

    std::vector<Listener> listeners_;
    ListenerId nextId_ = 1;
    int depth_ = 0;
};

}  // namespace engine
