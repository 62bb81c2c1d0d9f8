/*
 * Plays a parsed script into the world's Input, a run of commands per frame. Each endOfFrame call
 * first works off a pending wait, then injects commands until it meets the next wait or the end of
 * the list. The position and the time left are kept between calls, and once the script has
 * finished, later calls do nothing.
 */
#include "engine/input/ScriptPlayer.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/World.h"

namespace engine {
namespace {
// Absorbs rounding: 0.1 less six steps of 1/60 may leave a tiny positive rest, which would cost a
// seventh frame.
constexpr double kWaitEpsilonSeconds = 1e-6;
}

ScriptPlayer::ScriptPlayer(InputScript script) : script_(std::move(script)) {}

void ScriptPlayer::endOfFrame(World& world) {
    if (finished_) return;
    Input* input = world.findService<Input>();
    if (!input) {
        if (!warnedNoInput_) log::error("script player: the world has no Input service; the script waits for one");
        warnedNoInput_ = true;
        return;
    }
    if (waiting_) {
        const Time& t = world.time();
        waitLeft_ -= t.timeScale > 0.0 ? t.deltaTime : t.unscaledDeltaTime;
        if (waitLeft_ > kWaitEpsilonSeconds) return;
        // Overshoot is not carried over: at 60 frames a second two waits of 0.02 take two frames
        // each, one of 0.04 takes three.
        waiting_ = false;
    }
    const auto& commands = script_.commands();
    while (next_ < commands.size()) {
        const ScriptCommand& c = commands[next_++];
        if (c.kind == ScriptCommand::Kind::Wait) {
            // Such a wait ends no frame: the commands on both sides of it are injected together.
            if (c.seconds <= kWaitEpsilonSeconds) continue;
            waiting_ = true;
            waitLeft_ = c.seconds;
            return;
        }
        inject(*input, c);
    }
    // Set before the callback runs, so finished() is already true inside it.
    finished_ = true;
    log::info("script player: every command has been played");
    if (onFinished_) onFinished_();
}

void ScriptPlayer::inject(Input& input, const ScriptCommand& c) {
    switch (c.kind) {
    case ScriptCommand::Kind::PointerDown: input.pointerDown(c.position.x, c.position.y, c.button); break;
    case ScriptCommand::Kind::PointerMove: input.pointerMove(c.position.x, c.position.y); break;
    case ScriptCommand::Kind::PointerUp: input.pointerUp(c.position.x, c.position.y, c.button); break;
    case ScriptCommand::Kind::TouchDown: input.touchDown(c.touch, c.position.x, c.position.y); break;
    case ScriptCommand::Kind::TouchMove: input.touchMove(c.touch, c.position.x, c.position.y); break;
    case ScriptCommand::Kind::TouchUp: input.touchUp(c.touch, c.position.x, c.position.y); break;
    case ScriptCommand::Kind::KeyDown: input.keyDown(c.key); break;
    case ScriptCommand::Kind::KeyUp: input.keyUp(c.key); break;
    case ScriptCommand::Kind::Scroll: input.scroll(c.position.x, c.position.y); break;
    case ScriptCommand::Kind::Wait: break;
    }
}

}  // namespace engine
