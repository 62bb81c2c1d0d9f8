/*
 * Holds the listener tables of both channels and does the bus work that needs no knowledge of a
 * listener's own type. The header's templates erase that type, then addTyped or registerMessage
 * stores the callable beside a handle to its owner. A typed broadcast fetches a snapshot here,
 * calls it in the header and returns for pruning if it met a dead owner; Send does the whole round
 * here. Both channels call from a copy of the list, so listeners may change the tables while they
 * run.
 */
#include "game/core/events/EventManager.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace {

using TypedTable = std::map<UIButtonEvent, std::vector<eventbus::TypedListener>>;
using MessageTable = std::map<std::string, std::vector<eventbus::MessageListener>, std::less<>>;

// Made on first use and kept for the whole process.
TypedTable& MsgsDic() {
    // A function-local static is built when control first reaches it, so even code running during
    // static initialization finds a ready table.
    static TypedTable table;
    return table;
}
// The transparent std::less<> of this map lets find take a string_view without building a
// std::string for each lookup.
MessageTable& mRegisteredMsgs() {
    static MessageTable table;
    return table;
}

// Falls back to the number for a key without a name: 78 reads "OpenStore", 79 reads "key 79".
std::string keyText(UIButtonEvent key) {
    const std::string_view name = UIButtonEventName(key);
    return name.empty() ? engine::log::concat("key ", static_cast<int>(key)) : std::string(name);
}

// remove_if keeps the survivors in order, which preserves the calling order. Erasing invalidates
// iterators, so this must not run on a list being walked.
void dropDead(std::vector<eventbus::TypedListener>& list) {
    list.erase(std::remove_if(list.begin(), list.end(),
                              [](const eventbus::TypedListener& l) { return !l.owner.get(); }),
               list.end());
}

void dropDeadMessages(std::vector<eventbus::MessageListener>& list) {
    list.erase(std::remove_if(list.begin(), list.end(),
                              [](const eventbus::MessageListener& l) { return !l.id.owner.get(); }),
               list.end());
}

}  // namespace

// The shape test has to pass before anything is stored: dispatch later casts the void pointer back
// to the function type of the key's shape, with no further check.
bool EventManager::addTyped(UIButtonEvent key, const engine::Tracked* owner, const std::type_info& shape,
                            std::shared_ptr<const void> function) {
    if (!owner) {
        engine::log::error(engine::log::concat("EventManager.AddEvent: a listener of ", keyText(key),
                                               " without an owner is refused"));
        return false;
    }
    // Compile-time keys are checked by the compiler; this guards the erased storage all the same.
    if (shape != eventShapeOf(key)) {
        engine::log::error(engine::log::concat("EventManager.AddEvent: ", keyText(key), " takes ",
                                               describeEventShapeOf(key), "; listener refused"));
        return false;
    }
    // operator[] creates the key's list if needed, so hasKey turns true here; a refused listener
    // has already returned and leaves no key.
    std::vector<eventbus::TypedListener>& list = MsgsDic()[key];
    // Pruning on each addition keeps a key that is rarely broadcast from piling up dead entries.
    dropDead(list);
    list.push_back({engine::Handle<engine::Tracked>(owner), std::move(function)});
    return true;
}

bool EventManager::checkShape(UIButtonEvent key, const std::type_info& shape, std::string_view operation,
                              const std::string& shapeText) {
    if (shape == eventShapeOf(key)) return true;
    engine::log::error(engine::log::concat("EventManager.", operation, ": ", keyText(key), " takes ",
                                           describeEventShapeOf(key), ", not ", shapeText, "; refused"));
    return false;
}

// Looks up with find so that broadcasting never creates a key. The copied shared_ptrs keep each
// function alive even if a listener removes the key in mid-broadcast.
std::vector<eventbus::TypedListener> EventManager::snapshot(UIButtonEvent key) {
    auto it = MsgsDic().find(key);
    if (it == MsgsDic().end()) return {};
    return it->second;
}

// Searches afresh because a listener may have erased the key since the snapshot. An emptied list
// stays, so hasKey remains true.
void EventManager::pruneDead(UIButtonEvent key) {
    auto it = MsgsDic().find(key);
    if (it != MsgsDic().end()) dropDead(it->second);
}

void EventManager::Removemag(UIButtonEvent key) { MsgsDic().erase(key); }

void EventManager::registerMessage(std::string_view msgName, eventbus::ListenerId id,
                                   std::function<void(const std::any&)> call) {
    if (!id.owner.get()) {
        engine::log::error(engine::log::concat("EventManager.Register: a listener of \"", msgName,
                                               "\" without an owner is refused"));
        return;
    }
    auto it = mRegisteredMsgs().find(msgName);
    if (it == mRegisteredMsgs().end()) it = mRegisteredMsgs().emplace(std::string(msgName), std::vector<eventbus::MessageListener>{}).first;
    std::vector<eventbus::MessageListener>& list = it->second;
    dropDeadMessages(list);
    // The old entry goes before the new one is appended: with A, B, C registered, registering A
    // again gives B, C, A. One erase is enough, since this step keeps ids unique within a list.
    if (auto same = std::find_if(list.begin(), list.end(), [&](const auto& l) { return l.id == id; }); same != list.end())
        list.erase(same);
    list.push_back({std::move(id), std::move(call)});
}

void EventManager::unregisterMessage(std::string_view msgName, const eventbus::ListenerId& id) {
    auto it = mRegisteredMsgs().find(msgName);
    if (it == mRegisteredMsgs().end()) return;
    std::vector<eventbus::MessageListener>& list = it->second;
    if (auto same = std::find_if(list.begin(), list.end(), [&](const auto& l) { return l.id == id; }); same != list.end())
        list.erase(same);
}

void EventManager::Send(std::string_view msgName, const std::any& data) {
    auto it = mRegisteredMsgs().find(msgName);
    if (it == mRegisteredMsgs().end()) return;
    // A copy: listeners may register or unregister while we call them.
    const std::vector<eventbus::MessageListener> listeners = it->second;
    bool sawDead = false;
    for (const eventbus::MessageListener& l : listeners) {
        // The owner is tested just before its call, so an owner destroyed by an earlier listener
        // is skipped. A listener merely unregistered during this Send is still in the copy and
        // still gets the message.
        if (!l.id.owner.get()) {
            sawDead = true;
            continue;
        }
        l.call(data);
    }
    if (!sawDead) return;
    // The name is looked up again because a listener may have dropped it, which would leave the
    // first iterator dangling.
    if (auto again = mRegisteredMsgs().find(msgName); again != mRegisteredMsgs().end()) dropDeadMessages(again->second);
}

void EventManager::UnRegisterAll(std::string_view msgName) {
    if (auto it = mRegisteredMsgs().find(msgName); it != mRegisteredMsgs().end()) mRegisteredMsgs().erase(it);
}

bool EventManager::hasKey(UIButtonEvent key) { return MsgsDic().count(key) != 0; }

// Counts live owners without pruning, so the result can be 0 while hasKey is true.
std::size_t EventManager::listenerCount(UIButtonEvent key) {
    auto it = MsgsDic().find(key);
    if (it == MsgsDic().end()) return 0;
    return static_cast<std::size_t>(std::count_if(it->second.begin(), it->second.end(),
                                                  [](const auto& l) { return l.owner.get() != nullptr; }));
}

bool EventManager::hasName(std::string_view msgName) { return mRegisteredMsgs().find(msgName) != mRegisteredMsgs().end(); }

std::size_t EventManager::listenerCount(std::string_view msgName) {
    auto it = mRegisteredMsgs().find(msgName);
    if (it == mRegisteredMsgs().end()) return 0;
    return static_cast<std::size_t>(std::count_if(it->second.begin(), it->second.end(),
                                                  [](const auto& l) { return l.id.owner.get() != nullptr; }));
}

void EventManager::clearAll() {
    MsgsDic().clear();
    mRegisteredMsgs().clear();
}
