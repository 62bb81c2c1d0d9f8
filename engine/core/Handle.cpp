#include "engine/core/Handle.h"

#include <vector>

namespace engine {

namespace detail {
HandleSlot* gHandleSlots = nullptr;
std::uint32_t gHandleSlotCount = 0;
}  // namespace detail

namespace {

// Slots are reused through a free list; a reused slot gets a new generation, which is what turns
// old handles to it into nulls. The table's place and size are published to the inline reader
// whenever it grows.
struct Registry {
    std::vector<detail::HandleSlot> slots;
    std::vector<std::uint32_t> freeSlots;
    std::uint32_t nextGeneration = 1;
    ~Registry() {
        detail::gHandleSlots = nullptr;
        detail::gHandleSlotCount = 0;
    }
};

Registry& registry() {
    static Registry r;
    return r;
}

}  // namespace

Tracked::Tracked() {
    Registry& r = registry();
    if (r.freeSlots.empty()) {
        slot_ = static_cast<std::uint32_t>(r.slots.size());
        r.slots.emplace_back();
        detail::gHandleSlots = r.slots.data();
        detail::gHandleSlotCount = static_cast<std::uint32_t>(r.slots.size());
    } else {
        slot_ = r.freeSlots.back();
        r.freeSlots.pop_back();
    }
    generation_ = r.nextGeneration++;
    if (r.nextGeneration == 0) r.nextGeneration = 1;  // 0 means "no object"
    r.slots[slot_] = {this, generation_};
}

Tracked::~Tracked() {
    Registry& r = registry();
    r.slots[slot_] = {nullptr, 0};
    r.freeSlots.push_back(slot_);
}

}  // namespace engine
