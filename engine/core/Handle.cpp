#include "engine/core/Handle.h"

#include <vector>

namespace engine {
namespace {

struct Slot {
    Tracked* target = nullptr;
    std::uint32_t generation = 0;
};

// Slots are reused through a free list; a reused slot gets a new generation, which is what turns
// old handles to it into nulls.
struct Registry {
    std::vector<Slot> slots;
    std::vector<std::uint32_t> freeSlots;
    std::uint32_t nextGeneration = 1;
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

namespace detail {
Tracked* resolveHandle(std::uint32_t slot, std::uint32_t generation) {
    const Registry& r = registry();
    if (slot >= r.slots.size()) return nullptr;
    const Slot& s = r.slots[slot];
    return s.generation == generation ? s.target : nullptr;
}
}  // namespace detail

}  // namespace engine
