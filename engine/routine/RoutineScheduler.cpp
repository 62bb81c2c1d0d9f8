/*
 * Drives coroutines held as heap entries, listed in start order in a vector and by id in a map. An
 * entry is registered, resumed once by start(), then tested by ready() in each run() until it
 * ends. Every stop goes through finish(), which drops the id at once but leaves the entry listed
 * until compact() runs after the loop in run(). Loops over the entries must therefore expect
 * finished ones.
 */
#include "engine/routine/RoutineScheduler.h"

#include <algorithm>

#include "engine/routine/AsyncOperation.h"

namespace engine {

RoutineScheduler::~RoutineScheduler() {
    for (auto& e : entries_)
        if (e->coroutine) e->coroutine.destroy();
}

RoutineHandle RoutineScheduler::start(Routine routine, const Tracked* owner, std::string name) {
    if (!routine.valid()) return {};
    auto entry = std::make_unique<Entry>();
    entry->coroutine = routine.release();
    entry->owner = Handle<Tracked>(owner);
    // A null owner and a destroyed one both read as null from the handle; this flag tells them
    // apart, so run() ends only the routine whose owner is gone.
    entry->hasOwner = owner != nullptr;
    entry->name = std::move(name);
    entry->id = nextId_++;
    auto& promise = entry->coroutine.promise();
    promise.scheduler = this;
    promise.id = entry->id;
    Entry* e = entry.get();
    // Registered before the first resume, so the body can already be found and stopped by its id.
    byId_[e->id] = e;
    entries_.push_back(std::move(entry));
    const std::uint64_t id = e->id;
    resume(*e);  // run up to the first wait, as the starter expects
    return RoutineHandle(this, id);
}

RoutineScheduler::Entry* RoutineScheduler::find(std::uint64_t id) const {
    auto it = byId_.find(id);
    return it == byId_.end() ? nullptr : it->second;
}

bool RoutineScheduler::isRunning(std::uint64_t id) const { return find(id) != nullptr; }

bool RoutineScheduler::isRunning(const Tracked* owner, std::string_view name) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const auto& e) {
        return !e->finished && e->hasOwner && e->owner.get() == owner && e->name == name;
    });
}

void RoutineScheduler::stop(std::uint64_t id) {
    if (Entry* e = find(id)) finish(*e);
}

void RoutineScheduler::stopByName(const Tracked* owner, std::string_view name) {
    // Walked by index because finish() may destroy a frame, and destructors of its locals can
    // start routines that grow the vector.
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = *entries_[i];
        if (!e.finished && e.hasOwner && e.owner.get() == owner && e.name == name) finish(e);
    }
}

void RoutineScheduler::stopAllOwnedBy(const Tracked* owner) {
    if (!owner) return;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = *entries_[i];
        if (!e.finished && e.hasOwner && e.owner.get() == owner) finish(e);
    }
}

void RoutineScheduler::finish(Entry& e) {
    if (e.finished) return;
    e.finished = true;
    byId_.erase(e.id);
    needsCompact_ = true;
    // A routine that stops itself keeps its frame until it suspends; resume() destroys it then.
    if (!e.running && e.coroutine) {
        // Emptied before the destroy, so a nested call reaching this entry finds no handle to
        // destroy twice.
        auto c = std::exchange(e.coroutine, {});
        c.destroy();
    }
}

bool RoutineScheduler::ready(const Entry& e, RoutinePhase phase) const {
    const RoutineWait& w = e.coroutine.promise().wait;
    using K = RoutineWait::Kind;
    switch (w.kind) {
        case K::EndOfFrame: return phase == RoutinePhase::EndOfFrame;
        case K::FixedStep: return phase == RoutinePhase::FixedStep && time_.fixedStepCount > w.frame;
        default: break;
    }
    // A wait recorded in frame 10 is refused for the rest of frame 10 and can pass from frame 11.
    // The end-of-frame wait above has no such test and can pass in the frame it began.
    if (phase != RoutinePhase::Update || time_.frameCount <= w.frame) return false;
    switch (w.kind) {
        case K::None:
        case K::NextFrame: return true;
        // The tolerance absorbs rounding: ten steps of 0.1 add up to 0.9999999999999999, which
        // still satisfies a wait until 1.0.
        case K::ScaledSeconds: return time_.time >= w.until - 1e-9;
        case K::RealSeconds: return time_.unscaledTime >= w.until - 1e-9;
        case K::Condition: return !w.condition || w.condition();
        case K::Routine: return !isRunning(w.routineId);
        case K::Async: return !w.operation || w.operation->isDone();
        default: return false;
    }
}

void RoutineScheduler::resume(Entry& e) {
    // Reset before resuming, since clearing it afterwards would wipe the wait the body has just
    // set.
    e.coroutine.promise().wait = RoutineWait{};
    e.running = true;
    e.coroutine.resume();
    e.running = false;
    if (e.finished || e.coroutine.done()) {
        auto c = std::exchange(e.coroutine, {});
        // If finish() ran during the resume, the id is already gone and only the frame is left to
        // destroy.
        if (!e.finished) {
            e.finished = true;
            byId_.erase(e.id);
            needsCompact_ = true;
        }
        if (c) c.destroy();
    }
}

void RoutineScheduler::run(RoutinePhase phase) {
    const std::size_t count = entries_.size();  // routines started below wait for the next phase
    for (std::size_t i = 0; i < count; ++i) {
        Entry& e = *entries_[i];
        if (e.finished) continue;
        if (e.hasOwner && !e.owner.get()) {  // the owner is gone: the routine goes with it
            finish(e);
            continue;
        }
        if (ready(e, phase)) resume(e);
    }
    if (needsCompact_) compact();
}

void RoutineScheduler::compact() {
    std::erase_if(entries_, [](const auto& e) { return e->finished && !e->running; });
    needsCompact_ = false;
}

}  // namespace engine
