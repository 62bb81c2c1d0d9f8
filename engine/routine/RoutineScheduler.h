#pragma once
// RoutineScheduler: owns every started routine of one world and resumes each when its wait is
// over. The frame loop calls run() in three phases: after each physics step, after the frame's
// updates, and at the end of the frame. Routines started during a phase have already run up to
// their first wait and are first checked in the next phase.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Time.h"
#include "engine/routine/Routine.h"

namespace engine {

enum class RoutinePhase { FixedStep, Update, EndOfFrame };

class RoutineScheduler {
public:
    explicit RoutineScheduler(const Time& time) : time_(time) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Starts `routine` for `owner` (null: no owner, runs until it ends) and runs it up to its first
    // wait. The name is what stopByName() matches; it may be empty.
    RoutineHandle start(Routine routine, const Tracked* owner, std::string name = {});
    void stop(std::uint64_t id);
    // Stops every routine of `owner` started under `name`.
    void stopByName(const Tracked* owner, std::string_view name);
    void stopAllOwnedBy(const Tracked* owner);
    bool isRunning(std::uint64_t id) const;
    bool isRunning(const Tracked* owner, std::string_view name) const;
    std::size_t runningCount() const { return byId_.size(); }

    void run(RoutinePhase phase);
    const Time& time() const { return time_; }

private:
    struct Entry {
        std::coroutine_handle<Routine::promise_type> coroutine;
        Handle<Tracked> owner;
        bool hasOwner = false;
        std::string name;
        std::uint64_t id = 0;
        bool running = false;  // inside resume(): stop requests wait until it suspends
        bool finished = false;
    };
    friend struct Routine::ChildAwaiter;

    bool ready(const Entry& e, RoutinePhase phase) const;
    void resume(Entry& e);
    void finish(Entry& e);
    void compact();
    Entry* find(std::uint64_t id) const;

    const Time& time_;
    std::vector<std::unique_ptr<Entry>> entries_;
    std::unordered_map<std::uint64_t, Entry*> byId_;
    std::uint64_t nextId_ = 1;
    bool needsCompact_ = false;
};

}  // namespace engine
