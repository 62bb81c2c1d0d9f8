#include <gtest/gtest.h>

#include <SDL.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/AppLifecycle.h"
#include "engine/platform/EventTranslator.h"
#include "engine/platform/QuitSignals.h"
#include "tests/engine/render/GalleryRun.h"

namespace {

// A window close arrives as SDL_QUIT; the translator and lifecycle turn it into one quit call.
TEST(QuitPath, SdlQuitEventRunsTheQuitCallbackOnce) {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");  // as the window sets it: signals are ours
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    SDL_PushEvent(&quit);

    int quits = 0;
    engine::AppLifecycle lifecycle({.onPause = nullptr, .onFocus = nullptr, .onQuit = [&] { ++quits; }});
    engine::EventTranslator translator;
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        if (auto translated = translator.translate(event)) lifecycle.handle(*translated);
    }
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
    EXPECT_EQ(quits, 1);
    EXPECT_TRUE(lifecycle.quitRequested());
}

// SIGTERM must not kill the process while QuitSignals is alive: it is reported, once, instead.
TEST(QuitPath, SigtermIsCaughtAndReportedOnceThenHandlersComeBack) {
    struct sigaction before {};
    sigaction(SIGTERM, nullptr, &before);
    {
        engine::QuitSignals signals;
        EXPECT_FALSE(signals.consume());
        std::raise(SIGTERM);
        EXPECT_EQ(signals.lastSignal(), SIGTERM);
        EXPECT_TRUE(signals.consume());
        EXPECT_FALSE(signals.consume());
    }
    struct sigaction after {};
    sigaction(SIGTERM, nullptr, &after);
    EXPECT_EQ(after.sa_handler, before.sa_handler);
}

// The terminal closing (SIGHUP) and Ctrl+C are quits like SIGTERM.
TEST(QuitPath, HangupAndInterruptAreCaughtAsQuitsToo) {
    for (int signal : {SIGHUP, SIGINT}) {
        engine::QuitSignals signals;
        std::raise(signal);
        EXPECT_EQ(signals.lastSignal(), signal);
        EXPECT_TRUE(signals.consume());
    }
}

// The whole program: a quit during the run ends it through the quit path, with a normal exit.
class QuitPathInWindow : public testing::TestWithParam<const char*> {};

TEST_P(QuitPathInWindow, QuitDuringRunEndsThroughTheQuitPath) {
    if (!vortane::test::xvfbAvailable()) GTEST_SKIP() << "xvfb-run is not installed; scripts/setup installs it";
    ASSERT_TRUE(std::filesystem::exists(VORTANE_BINARY_DIR "/render_gallery")) << "build the render_gallery target first";
    const auto run = vortane::test::runGallery(std::string(GetParam()) + " 3 --frames 500");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("quit path ran at frame 3"), std::string::npos) << run.output;
}

INSTANTIATE_TEST_SUITE_P(QuitPath, QuitPathInWindow, testing::Values("--push-quit-at", "--sigterm-at"),
                         [](const auto& info) { return std::string(info.index == 0 ? "WindowClose" : "Sigterm"); });

}  // namespace
