#include "engine/platform/FramePacer.h"

#include <chrono>
#include <thread>

namespace engine {

FramePacer::FramePacer(double targetFramesPerSecond) { setTargetFrameRate(targetFramesPerSecond); }

void FramePacer::setTargetFrameRate(double framesPerSecond) {
    targetFps_ = framesPerSecond > 0.0 ? framesPerSecond : 0.0;
    started_ = false;
}

double FramePacer::secondsToWait(double nowSeconds) {
    if (targetFps_ <= 0.0) return 0.0;
    const double period = 1.0 / targetFps_;
    if (!started_) {
        started_ = true;
        // The first frame's start is unknown: the next one starts now and ends a period later.
        nextDeadline_ = nowSeconds + period;
        return 0.0;
    }
    if (nowSeconds >= nextDeadline_) {
        // Late. A little late: keep the grid so the average rate holds. Far behind (a hitch, a
        // debugger stop): start a new grid from now rather than running frames back to back.
        nextDeadline_ = nowSeconds - nextDeadline_ > period ? nowSeconds + period : nextDeadline_ + period;
        return 0.0;
    }
    const double wait = nextDeadline_ - nowSeconds;
    nextDeadline_ += period;
    return wait;
}

double FramePacer::monotonicSeconds() {
    using Clock = std::chrono::steady_clock;
    return std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
}

void FramePacer::waitForNextFrame() {
    const double wait = secondsToWait(monotonicSeconds());
    if (wait > 0.0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
}

}  // namespace engine
