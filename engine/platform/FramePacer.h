#pragma once
// FramePacer: holds the frame rate to a target (the game's frame rate cap) when vsync is off or
// runs faster. Frames are scheduled on a fixed grid of deadlines so small oversleeps do not add up;
// a frame that falls more than one whole period behind restarts the grid instead of racing to
// catch up. The arithmetic (secondsToWait) is separate from the sleeping so it can be checked
// with hand-made times.

namespace engine {

class FramePacer {
public:
    explicit FramePacer(double targetFramesPerSecond = 60.0);

    // 0 or less removes the cap.
    void setTargetFrameRate(double framesPerSecond);
    double targetFrameRate() const { return targetFps_; }

    // Called once per frame after presenting, with a monotonic time in seconds; returns how long
    // to wait before the next frame starts (0 when the frame overran or there is no cap).
    double secondsToWait(double nowSeconds);

    // The same on the real monotonic clock, and sleeps that long. Called by the main loop.
    void waitForNextFrame();

    static double monotonicSeconds();

private:
    double targetFps_ = 60.0;
    double nextDeadline_ = 0.0;
    bool started_ = false;
};

}  // namespace engine
