#pragma once
// Routines: timed behaviour written as C++20 coroutines. A component starts one with
// startRoutine(); it runs at once up to its first wait and is resumed by the world's
// RoutineScheduler when the wait is over. A routine belongs to an owner and ends with it: it is
// never resumed once its owner is disabled or destroyed.
//
//   engine::Routine blink() {
//       for (;;) {
//           light->setEnabled(!light->enabled());
//           co_await engine::waitSeconds(0.5);  // game time: stalls while the time scale is 0
//       }
//   }

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/Handle.h"

namespace engine {

class RoutineScheduler;
class AsyncOperation;

// What a suspended routine waits for. The scheduler checks it in the frame phase the kind names.
struct RoutineWait {
    enum class Kind {
        None,          // runnable at the next update phase
        NextFrame,     // after the next frame's updates
        ScaledSeconds, // until Time::time reaches `until`
        RealSeconds,   // until Time::unscaledTime reaches `until`
        EndOfFrame,    // after this frame's late updates
        FixedStep,     // after the next physics step
        Condition,     // until `condition()` is true (checked once a frame, after updates)
        Routine,       // until the routine `routineId` has ended
        Async,         // until `operation` is done
    };
    Kind kind = Kind::None;
    double until = 0.0;
    std::int64_t frame = 0;  // the frame the wait began in: a NextFrame wait never ends in it
    std::function<bool()> condition;
    std::uint64_t routineId = 0;
    std::shared_ptr<AsyncOperation> operation;
};

class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        RoutineScheduler* scheduler = nullptr;  // set when the routine is started
        std::uint64_t id = 0;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();  // frame code doesn't throw: a throw here is a fatal error
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    ~Routine();

    bool valid() const { return static_cast<bool>(handle_); }
    // Gives up ownership of the coroutine frame (the scheduler takes it).
    std::coroutine_handle<promise_type> release() { return std::exchange(handle_, {}); }

    // `co_await child()` inside a routine starts the child under the same owner and waits for it.
    struct ChildAwaiter;
    ChildAwaiter operator co_await() &&;

private:
    explicit Routine(std::coroutine_handle<promise_type> h) : handle_(h) {}
    std::coroutine_handle<promise_type> handle_;
};

// A started routine, as its starter sees it. Copyable; all copies name the same routine.
class RoutineHandle {
public:
    RoutineHandle() = default;
    RoutineHandle(RoutineScheduler* scheduler, std::uint64_t id) : scheduler_(scheduler), id_(id) {}
    bool running() const;
    void cancel();  // a routine that already ended is fine
    std::uint64_t id() const { return id_; }

private:
    RoutineScheduler* scheduler_ = nullptr;
    std::uint64_t id_ = 0;
};

namespace detail {
// The awaiter behind every wait: records what to wait for in the routine's promise and suspends.
struct WaitAwaiter {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h);
    void await_resume() const noexcept {}
};
}  // namespace detail

// Waits for `seconds` of game (scaled) time.
detail::WaitAwaiter waitSeconds(double seconds);
// Waits for `seconds` of real time; runs on while the time scale is 0.
detail::WaitAwaiter waitRealSeconds(double seconds);
// Waits for the next frame (resumes after that frame's updates).
detail::WaitAwaiter nextFrame();
// Waits for the end of this frame (after late updates and drawing).
detail::WaitAwaiter endOfFrame();
// Waits for the next physics step.
detail::WaitAwaiter nextFixedStep();
// Waits until `condition` returns true; it is checked once a frame after updates.
detail::WaitAwaiter waitUntil(std::function<bool()> condition);
// Waits until `condition` returns false.
detail::WaitAwaiter waitWhile(std::function<bool()> condition);
// Waits for another routine to end (at once if it already has).
detail::WaitAwaiter waitFor(const RoutineHandle& routine);
// Waits for an asynchronous operation (scene load, bundle load, HTTP request) to finish.
detail::WaitAwaiter waitFor(std::shared_ptr<AsyncOperation> operation);

struct Routine::ChildAwaiter {
    Routine child;
    bool await_ready() const noexcept { return false; }
    bool await_suspend(std::coroutine_handle<Routine::promise_type> parent);
    void await_resume() const noexcept {}
};

}  // namespace engine
