#pragma once
// ScriptPlayer: replays an InputScript into the world's Input, one frame at a time. Added after
// Input with World::addService<ScriptPlayer>(script); it finds the Input service itself.
//
// Timing: the player works at the end of each frame. It runs the commands up to the next `wait`
// and injects them, so they take effect at the next frame's beforeUpdate. A `wait SECONDS` then
// counts down by each later frame's game time: the scaled frame time while the time scale is
// above 0, and the real frame time while it is 0 (a paused game, such as an open modal dialog,
// would otherwise never let the script go on to close it). A wait ends once what is left is no
// more than a microsecond, so `wait 0.1` at 60 frames a second spans exactly six frames.
// Commands with no wait between them reach the same frame, in order.

#include <cstddef>
#include <functional>

#include "engine/input/InputScript.h"
#include "engine/scene/WorldService.h"

namespace engine {

class Input;

class ScriptPlayer final : public WorldService {
public:
    explicit ScriptPlayer(InputScript script);

    void endOfFrame(World& world) override;

    // True once every command has been injected (the last ones take effect next frame).
    bool finished() const { return finished_; }
    // Called once, at the end of the frame in which the last command was injected.
    void setOnFinished(std::function<void()> callback) { onFinished_ = std::move(callback); }
    std::size_t nextCommand() const { return next_; }

private:
    void inject(Input& input, const ScriptCommand& command);

    InputScript script_;
    std::size_t next_ = 0;
    double waitLeft_ = 0.0;
    bool waiting_ = false;
    bool finished_ = false;
    bool warnedNoInput_ = false;
    std::function<void()> onFinished_;
};

}  // namespace engine
