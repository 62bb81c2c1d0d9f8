#pragma once
// AsyncOperation: work that finishes over several frames (a scene load, a bundle load, an HTTP
// request). Routines wait for one with co_await waitFor(op); others poll isDone() or add a
// completion callback. Everything runs on the main thread: the world ticks pending operations
// once a frame.

#include <functional>
#include <vector>

namespace engine {

class AsyncOperation {
public:
    virtual ~AsyncOperation() = default;

    bool isDone() const { return done_; }
    float progress() const { return progress_; }
    // Runs `callback` when the operation finishes (at once if it already has).
    void onCompleted(std::function<void()> callback);

    // Called once a frame by the world until isDone(); subclasses advance their work here.
    virtual void tick() {}

protected:
    void setProgress(float p) { progress_ = p; }
    void finish();

private:
    bool done_ = false;
    float progress_ = 0.0f;
    std::vector<std::function<void()>> callbacks_;
};

}  // namespace engine
