#pragma once
// Handle<T>: the only way to keep a reference to an engine object across frames. A handle is a
// slot and a generation; once the object it names is destroyed, get() returns null for every copy
// of it, so game code can never reach a freed object through a stale reference.

#include <cstdint>
#include <type_traits>

namespace engine {

// Base of everything a Handle can name (objects, components). Taking a slot is the constructor's
// job, giving it back the destructor's; both run on the main thread.
class Tracked {
public:
    Tracked();
    virtual ~Tracked();
    Tracked(const Tracked&) = delete;
    Tracked& operator=(const Tracked&) = delete;

    std::uint32_t handleSlot() const { return slot_; }
    std::uint32_t handleGeneration() const { return generation_; }

private:
    std::uint32_t slot_;
    std::uint32_t generation_;
};

namespace detail {
// The slot table that Tracked's constructor and destructor keep; read here, inline, since every
// handle read of every frame goes through it.
struct HandleSlot {
    Tracked* target = nullptr;
    std::uint32_t generation = 0;
};
extern HandleSlot* gHandleSlots;
extern std::uint32_t gHandleSlotCount;

// Resolves a slot and generation to its live object, or null when that object is gone.
inline Tracked* resolveHandle(std::uint32_t slot, std::uint32_t generation) {
    if (slot >= gHandleSlotCount) return nullptr;
    const HandleSlot& s = gHandleSlots[slot];
    return s.generation == generation ? s.target : nullptr;
}
}  // namespace detail

template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(const T* target) {  // NOLINT: implicit, like a pointer
        if (target) {
            const Tracked* t = target;
            slot_ = t->handleSlot();
            generation_ = t->handleGeneration();
        }
    }
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
    Handle(const Handle<U>& other) : Handle(other.get()) {}

    T* get() const {
        if (generation_ == 0) return nullptr;
        return static_cast<T*>(detail::resolveHandle(slot_, generation_));
    }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool isNull() const { return generation_ == 0; }  // never set, as opposed to set and gone
    void reset() { slot_ = 0; generation_ = 0; }

    friend bool operator==(const Handle& a, const Handle& b) {
        return a.slot_ == b.slot_ && a.generation_ == b.generation_;
    }
    std::uint64_t key() const { return (std::uint64_t(slot_) << 32) | generation_; }

private:
    std::uint32_t slot_ = 0;
    std::uint32_t generation_ = 0;
};

}  // namespace engine
