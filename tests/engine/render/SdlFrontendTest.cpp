/*
 * Runs the whole application on a real SDL window and checks that SDL events and signals reach
 * input, the UI and the application callbacks. The fixture writes a small content folder and
 * settings file, and its `run` starts the application on them and calls the test back after each
 * frame. Tests push events into SDL's queue in one frame and look at the effect in a later one.
 * The probe component records the callbacks in a static list, which is compared after the
 * application is gone. Driver variables must be set before the first window opens, and are put
 * back in TearDown.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/input/Input.h"
#include "engine/loop/Application.h"
#include "engine/platform/MixerAudioBackend.h"
#include "engine/platform/PlatformWindow.h"
#include "engine/render/SdlFrontend.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"
#include "engine/visual/Screen.h"
#include "engine/visual/VisualComponents.h"
#include "tests/engine/render/GalleryRun.h"

#include "tests/support/LeakTracking.h"

namespace {

// Writes down the application callbacks it hears, in order.
class LifecycleProbe final : public engine::Component {
    ENGINE_COMPONENT(LifecycleProbe)
public:
    template <class F>
    static void describe(F&) {}
    // Static because the scene loader creates the probe and the tests hold no pointer to it. The
    // list outlives the application, so SetUp has to clear it between tests.
    static inline std::vector<std::string> heard;

protected:
    void onApplicationPause(bool paused) override { heard.push_back(paused ? "pause" : "resume"); }
    void onApplicationFocus(bool focused) override { heard.push_back(focused ? "focus" : "blur"); }
    void onApplicationQuit() override { heard.push_back("quit"); }
};

// A camera, the probe and a button at screen pixels (100, 100) .. (300, 200).
constexpr const char* kProbeScene = R"({"name": "Probe", "objects": [
  {"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera"}]},
  {"name": "Probe", "components": [{"type": "LifecycleProbe"}]},
  {"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas", "fields": {"scaleMode": 0}}],
   "children": [{"name": "Button", "components": [
     {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                                          "anchoredPosition": [100, 100], "sizeDelta": [200, 100]}},
     {"type": "Image"}, {"type": "Button"}]}]}]})";

// SDL reports mouse positions from the window's top-left corner.
void pushMouse(Uint32 type, int x, int yFromBottom, int windowHeight) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    // Callers count y upwards from the bottom row, as the UI does, so it is flipped here: 150 in a
    // 720 px window becomes 720 - 1 - 150 = 569.
    e.button.y = windowHeight - 1 - yFromBottom;
    SDL_PushEvent(&e);
}

void pushKey(Uint32 type, SDL_Keycode key) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    SDL_PushEvent(&e);
}

void pushWindow(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    SDL_PushEvent(&e);
}

// The whole application in a real window on SDL's offscreen driver (Mesa's EGL, no display
// server), with sound on SDL's dummy driver. `onFrame` runs after each frame with its number
// (1 first); the run stops at 100 frames at the latest.
class SdlFrontendTest : public testing::Test {
protected:
    void SetUp() override {
        // SDL reads these variables when it starts its video and audio subsystems, so they have to
        // be in place before the trial window below.
        saveEnv("SDL_VIDEODRIVER", "offscreen");
        saveEnv("SDL_AUDIODRIVER", "dummy");
        // Mesa keeps driver allocations to process exit; the leak checker would pin them here.
        VORTANE_LSAN_DISABLE();
        engine::WindowConfig probe;
        probe.width = probe.height = 16;
        probe.catchQuitSignals = false;
        std::string error;
        // Skipping here leaves out the test body, but GoogleTest still calls TearDown, so the
        // environment is restored and the leak checker is switched back on.
        if (!engine::PlatformWindow::open(probe, error)) GTEST_SKIP() << "no offscreen GL context: " << error;

        // The name of a parameterised test includes its parameter after a slash, so each quit case
        // gets a nested folder of its own.
        root = std::filesystem::path(vortane::test::scratchDir()) / testing::UnitTest::GetInstance()->current_test_info()->name();
        // Clears what an earlier run left behind, so old data cannot influence this one.
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "content/Scenes");
        std::ofstream(root / "content/Scenes/Probe.json") << kProbeScene;
        std::ofstream(root / "settings.json") << R"({"game": {"first_scene": "Probe"}})";
        LifecycleProbe::heard.clear();
    }
    void TearDown() override {
        VORTANE_LSAN_ENABLE();
        for (auto& [name, value] : savedEnv) {
            // An empty optional means the variable did not exist before, which is different from
            // being set to an empty string.
            if (value) setenv(name.c_str(), value->c_str(), 1);
            else unsetenv(name.c_str());
        }
    }

    int run(std::function<void(engine::Application&, int frame)> onFrame) {
        engine::CommandLine cl;
        cl.frames = 100;
        cl.contentDir = root / "content";
        cl.dataDir = root / "data";
        cl.settingsFile = root / "settings.json";
        engine::Application::Options options;
        options.setup = [](engine::Application& app, std::string&) {
            engine::registerVisualComponents();
            engine::UiSystem::install(app.world());
            // The scene refers to the probe by its type name, so the type has to be registered for
            // the loader to create it.
            engine::ComponentRegistry::add<LifecycleProbe>();
            return true;
        };
        options.makeFrontend = [] { return engine::makeSdlFrontend(); };
        int frame = 0;
        options.afterFrame = [&](engine::Application& app) { onFrame(app, ++frame); };
        engine::Application app(std::move(options));
        const int code = app.run(cl);
        // Copied into the fixture while the application still exists; it is destroyed when this
        // function returns.
        headless = app.headless();
        frames = frame;
        return code;
    }

    void saveEnv(const char* name, const char* value) {
        const char* old = std::getenv(name);
        // The old value is copied into a string before setenv runs, since setenv may invalidate
        // the pointer that getenv returned.
        savedEnv.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        setenv(name, value, 1);
    }

    std::filesystem::path root;
    // Starts as true so that a window has to be confirmed by a finished run before the tests
    // accept it.
    bool headless = true;
    int frames = 0;
    std::vector<std::pair<std::string, std::optional<std::string>>> savedEnv;
};

TEST_F(SdlFrontendTest, WindowEventsReachInputTheUiAndTheApplicationCallbacks) {
    int clicks = 0;
    bool sized = false, mixer = false, keyHeld = false, axis = false;
    const int code = run([&](engine::Application& app, int frame) {
        engine::World& world = app.world();
        auto* input = world.findService<engine::Input>();
        // Each case checks what the previous frame's events did and then queues events for the
        // next one. Reading a result in the frame that pushed it would be too early.
        switch (frame) {
            case 1: {
                const auto& screen = engine::Screen::of(world);
                sized = screen.width() == 1280 && screen.height() == 720 && input->screenWidth() == 1280 &&
                        input->screenHeight() == 720;
                mixer = dynamic_cast<engine::MixerAudioBackend*>(&world.findService<engine::Audio>()->backend()) != nullptr;
                world.find("Button")->getComponent<engine::Button>()->onClick().add([&] { ++clicks; });
                // Press and release both land inside the button but 2 px apart, so a small
                // movement must still count as one click.
                pushMouse(SDL_MOUSEBUTTONDOWN, 150, 150, 720);
                pushMouse(SDL_MOUSEBUTTONUP, 152, 150, 720);
                pushKey(SDL_KEYDOWN, SDLK_d);
                // Queued along with the key press, so frame 2 also shows that D still reads as
                // held after the window is minimised.
                pushWindow(SDL_WINDOWEVENT_MINIMIZED);
                break;
            }
            case 2:
                keyHeld = input->keyHeld("D");
                axis = input->axisRaw("Horizontal") == 1.0f;
                pushKey(SDL_KEYUP, SDLK_d);
                pushWindow(SDL_WINDOWEVENT_RESTORED);
                break;
            case 3:
                pushWindow(SDL_WINDOWEVENT_FOCUS_LOST);
                pushWindow(SDL_WINDOWEVENT_FOCUS_GAINED);
                break;
            case 4: app.quit(); break;
            default: break;
        }
    });
    ASSERT_FALSE(headless) << "the offscreen window did not open";
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(sized) << "Screen and Input take the window's size";
    EXPECT_TRUE(mixer) << "the Audio service plays through SDL2_mixer";
    EXPECT_EQ(clicks, 1) << "a left click over the button";
    EXPECT_TRUE(keyHeld);
    EXPECT_TRUE(axis) << "D drives the Horizontal axis";
    // Minimising gives "pause" and restoring gives "resume". Losing focus gives "blur" then
    // "pause", gaining it gives "focus" then "resume", and app.quit() in frame 4 adds the final
    // "quit".
    const std::vector<std::string> expected{"pause", "resume", "blur", "pause", "focus", "resume", "quit"};
    EXPECT_EQ(LifecycleProbe::heard, expected);
}

// Closing the window and the quit signals all end the run through the quit path.
class SdlFrontendQuitTest : public SdlFrontendTest, public testing::WithParamInterface<const char*> {};

TEST_P(SdlFrontendQuitTest, QuitDuringPlayRunsTheQuitCallbacksThenEnds) {
    const std::string how = GetParam();
    const int code = run([&](engine::Application&, int frame) {
        if (frame != 3) return;
        if (how == "WindowClose") {
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            SDL_PushEvent(&quit);
        } else {
            // The default action of either signal would end the test process, so getting past this
            // line already depends on the running application having its handlers installed.
            std::raise(how == "Sigterm" ? SIGTERM : SIGINT);
        }
    });
    ASSERT_FALSE(headless) << "the offscreen window did not open";
    EXPECT_EQ(code, 0);
    // The list must hold nothing else: quitting may not send a pause or blur first.
    EXPECT_EQ(LifecycleProbe::heard, std::vector<std::string>{"quit"});
    // The quit comes after frame 3, so one more frame is tolerated. Without this check a run that
    // ignored the quit and stopped at the 100-frame limit could look the same.
    EXPECT_LE(frames, 4) << "the run went on after the quit";
}

INSTANTIATE_TEST_SUITE_P(SdlFrontend, SdlFrontendQuitTest, testing::Values("WindowClose", "Sigterm", "Sigint"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
