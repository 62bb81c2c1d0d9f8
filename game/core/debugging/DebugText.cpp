/*
 * Holds sample payload values and two timed routines that advance by waiting between steps.
 */
#include "game/core/debugging/DebugText.h"

#include "engine/core/Time.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"

DebugText::onlinedata::onlinedata()
    : times{{"2020-01-02 10:00:00", "2020-01-02 10:05:00"}},
      app_name("ZombieFrontier"),
      phone_platform("android"),
      uid("3f2b8c1e-9a4d-4e7b-b6c2-5d1e0f9a8b7c"),
      uid_field("adid"),
      version("1.0.0.1"),
      created(1577959200.0f) {}

engine::Routine DebugText::startien() {
    co_await engine::waitSeconds(1.0);
    // Set only after the first second, so clearing isopen earlier has no effect; clearing it later
    // ends the loop at its next check.
    isopen = true;
    while (isopen) {
        [[maybe_unused]] const double now = time().time;
        co_await engine::waitSeconds(0.02);
    }
}

engine::Routine DebugText::start() {
    for (int i = 0; i < transform().childCount(); ++i) {
        // The tween outlasts the wait by one second, so neighbouring children overlap while
        // growing.
        engine::Tweens::of(world()).scale(*transform().child(i), engine::Vector3(3.0f), 2.0f);
        co_await engine::waitSeconds(1.0);
    }
}
