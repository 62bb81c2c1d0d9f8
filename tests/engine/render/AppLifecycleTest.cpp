/*
 * Feeds lists of platform events to an AppLifecycle and compares the callbacks it fires, in order,
 * with an expected list. Each table row becomes one test, with a fresh lifecycle whose three
 * callbacks append words to a shared log. The rows fix the rule that the app is paused while it is
 * minimised or unfocused, and resumes once neither holds.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <vector>

#include "engine/platform/AppLifecycle.h"

namespace {

using engine::PlatformEventType;

struct LifecycleCase {
    // GoogleTest finds this by argument lookup and prints the case name when a test fails.
    friend void PrintTo(const LifecycleCase& c, std::ostream* os) { *os << c.name; }
    const char* name;
    std::vector<PlatformEventType> events;
    std::vector<std::string> expectedCalls;
    bool pausedAtEnd;
};

class AppLifecycleTest : public testing::TestWithParam<LifecycleCase> {};

TEST_P(AppLifecycleTest, CallsFireOnChangesOnly) {
    std::vector<std::string> calls;
    engine::AppLifecycle lifecycle({
        .onPause = [&](bool paused) { calls.push_back(paused ? "pause" : "resume"); },
        .onFocus = [&](bool focused) { calls.push_back(focused ? "focus" : "blur"); },
        .onQuit = [&] { calls.push_back("quit"); },
    });
    for (PlatformEventType type : GetParam().events) {
        engine::PlatformEvent event;
        event.type = type;
        lifecycle.handle(event);
    }
    // Order counts as well as content: losing focus logs "blur" before "pause", and regaining it
    // logs "focus" before "resume".
    EXPECT_EQ(calls, GetParam().expectedCalls);
    EXPECT_EQ(lifecycle.paused(), GetParam().pausedAtEnd);
}

using T = PlatformEventType;
// The last argument turns each case name into part of the test name, so names must be unique and
// free of spaces.
INSTANTIATE_TEST_SUITE_P(
    AppLifecycle, AppLifecycleTest,
    testing::Values(
        LifecycleCase{"MinimiseAndRestore", {T::WindowMinimized, T::WindowRestored}, {"pause", "resume"}, false},
        LifecycleCase{"MinimiseThenBlurPausesOnce",
                      {T::WindowMinimized, T::FocusLost, T::WindowRestored, T::FocusGained},
                      {"pause", "blur", "focus", "resume"}, false},
        LifecycleCase{"RestoredButStillUnfocusedStaysPaused",
                      {T::FocusLost, T::WindowMinimized, T::WindowRestored}, {"blur", "pause"}, true},
        LifecycleCase{"RepeatedEventsAreIgnored", {T::FocusLost, T::FocusLost, T::FocusGained, T::FocusGained},
                      {"blur", "pause", "focus", "resume"}, false},
        LifecycleCase{"QuitRunsOnceWhateverSendsIt", {T::Quit, T::Quit}, {"quit"}, false},
        LifecycleCase{"OtherEventsDoNothing", {T::PointerDown, T::KeyDown, T::WindowResized}, {}, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
