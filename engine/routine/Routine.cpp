/*
 * Turns each co_await into a RoutineWait stored in the routine's promise, which the scheduler
 * reads to decide when to resume it. The wait functions only describe the wait; times and frame
 * numbers are filled in when the routine suspends. Awaiting a child routine hands its coroutine
 * frame to the scheduler and makes the parent wait for the child's id.
 */
#include "engine/routine/Routine.h"

#include <cstdio>
#include <cstdlib>

#include "engine/routine/AsyncOperation.h"
#include "engine/routine/RoutineScheduler.h"

namespace engine {

void Routine::promise_type::unhandled_exception() {
    std::fprintf(stderr, "fatal: a routine threw an exception; frame code must not throw\n");
    std::abort();
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        // The frame held so far is destroyed first, since overwriting the handle would leak it.
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();  // never started
}

Routine::ChildAwaiter Routine::operator co_await() && { return ChildAwaiter{std::move(*this)}; }

// A default-made handle has no scheduler: it reports not running, and cancelling it does nothing.
bool RoutineHandle::running() const { return scheduler_ && scheduler_->isRunning(id_); }

void RoutineHandle::cancel() {
    if (scheduler_) scheduler_->stop(id_);
}

namespace detail {
void WaitAwaiter::await_suspend(std::coroutine_handle<Routine::promise_type> h) {
    auto& promise = h.promise();
    promise.wait = std::move(wait);
    if (promise.scheduler) {
        const Time& t = promise.scheduler->time();
        promise.wait.frame = promise.wait.kind == RoutineWait::Kind::FixedStep ? t.fixedStepCount : t.frameCount;
        // Turns the duration into a point in time: 0.5 seconds begun at 12.0 gives 12.5. Real-time
        // waits do the same on the unscaled clock.
        if (promise.wait.kind == RoutineWait::Kind::ScaledSeconds) promise.wait.until += t.time;
        if (promise.wait.kind == RoutineWait::Kind::RealSeconds) promise.wait.until += t.unscaledTime;
    }
}
}  // namespace detail

namespace {
detail::WaitAwaiter makeWait(RoutineWait::Kind kind) {
    detail::WaitAwaiter a;
    a.wait.kind = kind;
    return a;
}
}  // namespace

detail::WaitAwaiter waitSeconds(double seconds) {
    auto a = makeWait(RoutineWait::Kind::ScaledSeconds);
    a.wait.until = seconds;  // made absolute when the routine suspends
    return a;
}

detail::WaitAwaiter waitRealSeconds(double seconds) {
    auto a = makeWait(RoutineWait::Kind::RealSeconds);
    a.wait.until = seconds;
    return a;
}

detail::WaitAwaiter nextFrame() { return makeWait(RoutineWait::Kind::NextFrame); }
detail::WaitAwaiter endOfFrame() { return makeWait(RoutineWait::Kind::EndOfFrame); }
detail::WaitAwaiter nextFixedStep() { return makeWait(RoutineWait::Kind::FixedStep); }

detail::WaitAwaiter waitUntil(std::function<bool()> condition) {
    auto a = makeWait(RoutineWait::Kind::Condition);
    a.wait.condition = std::move(condition);
    return a;
}

detail::WaitAwaiter waitWhile(std::function<bool()> condition) {
    return waitUntil([c = std::move(condition)] { return !c(); });
}

detail::WaitAwaiter waitFor(const RoutineHandle& routine) {
    auto a = makeWait(RoutineWait::Kind::Routine);
    a.wait.routineId = routine.id();
    return a;
}

detail::WaitAwaiter waitFor(std::shared_ptr<AsyncOperation> operation) {
    auto a = makeWait(RoutineWait::Kind::Async);
    a.wait.operation = std::move(operation);
    return a;
}

// Returning false resumes the parent at once instead of suspending it. That happens when there is
// no scheduler or no child to run, and when the child is already over after being started.
bool Routine::ChildAwaiter::await_suspend(std::coroutine_handle<Routine::promise_type> parent) {
    RoutineScheduler* scheduler = parent.promise().scheduler;
    if (!scheduler || !child.valid()) return false;
    const RoutineScheduler::Entry* parentEntry = scheduler->find(parent.promise().id);
    const Tracked* owner = parentEntry && parentEntry->hasOwner ? parentEntry->owner.get() : nullptr;
    if (parentEntry && parentEntry->hasOwner && !owner) return false;
    // The child takes the parent's owner and name, so it is tied to the same object's life.
    RoutineHandle started = scheduler->start(std::move(child), owner, parentEntry ? parentEntry->name : std::string());
    if (!started.running()) return false;  // the child ended without waiting: carry on at once
    RoutineWait& w = parent.promise().wait;
    // Clears what an earlier wait left behind, such as its condition or operation, before the new
    // kind and id are set.
    w = RoutineWait{};
    w.kind = RoutineWait::Kind::Routine;
    w.routineId = started.id();
    return true;
}

}  // namespace engine
