/*
 * Runs the game's window: sets it up, turns platform events into calls on the world, draws and
 * swaps each frame, and measures the time between frames. open() makes the window first and State
 * second, because State's GL objects need the window's context; release() undoes this in reverse
 * for both close() and the destructor. A non-null state_ marks the frontend as open, and the
 * per-frame methods test it first. Input and Screen are services of the world, so they are not
 * torn down with the window.
 */
#include "engine/render/SdlFrontend.h"

#include <optional>
#include <string_view>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/loop/AppContext.h"
#include "engine/platform/AppLifecycle.h"
#include "engine/platform/FramePacer.h"
#include "engine/platform/MixerAudioBackend.h"
#include "engine/platform/WindowPreferences.h"
#include "engine/render/CanvasPass.h"
#include "engine/render/RenderContext.h"
#include "engine/render/Screenshot.h"
#include "engine/render/SpriteLookup.h"
#include "engine/render/WorldPass.h"
#include "engine/scene/World.h"
#include "engine/visual/Screen.h"

#ifndef VORTANE_GENERATED_ART_DIR
#define VORTANE_GENERATED_ART_DIR ""
#endif

namespace engine {
namespace {

constexpr std::string_view kNoDisplay = "no display found: ";

// The application says "no display found (<reason>)": the reason need not say it again.
std::string reasonOnly(std::string error) {
    // rfind with position 0 matches only at the start: "no display found: X" becomes "X", and a
    // text with the phrase further in stays whole.
    if (error.rfind(kNoDisplay, 0) == 0) error.erase(0, kNoDisplay.size());
    return error;
}

// Finds the world's Input or adds one on first need, so events and sizes have somewhere to go even
// before the game has set up its own services.
Input& inputOf(World& world) {
    if (Input* input = world.findService<Input>()) return *input;
    return world.addService<Input>();
}

}  // namespace

// Everything that needs the GL context, plus the frame's bookkeeping. Made in open(), gone in
// close(), before the window.
struct SdlFrontend::State {
    // The lifecycle callbacks capture this State and the world by reference. State must therefore
    // stay at one address, which the unique_ptr gives it, and the world must outlive it.
    State(World& world, const std::filesystem::path& contentDir, AssetDatabase* assets)
        : context(contentDir),
          sprites(context.textures(), assets),
          worldPass(context, sprites),
          canvasPass(context, sprites),
          lifecycle({
              .onPause = [this, &world](bool paused) { onPause(world, paused); },
              .onFocus = [this, &world](bool focused) { onFocus(world, focused); },
              .onQuit = [this] { quit = true; },
          }) {}

    void onPause(World& world, bool paused) {
        // audio is null when no sound device opened or when the world brought its own Audio;
        // pausing then reaches only the world.
        if (audio && paused) audio->pauseAll();
        if (audio && !paused) audio->resumeAll();
        world.applicationPause(paused);
    }
    void onFocus(World& world, bool focused) {
        // Keys and buttons held when the window went away would never see their release.
        if (!focused) inputOf(world).releaseAll();
        world.applicationFocus(focused);
    }

    // Members are built in this order and destroyed in reverse: sprites uses the context's
    // textures, and both passes use the context and sprites, so context has to stay first.
    RenderContext context;
    SpriteLookup sprites;
    WorldPass worldPass;
    CanvasPass canvasPass;
    AppLifecycle lifecycle;
    MixerAudioBackend* audio = nullptr;  // owned by the world
    FramePacer pacer{0.0};
    // Negative until waitForNextFrame() has run once, meaning there is no earlier frame to measure
    // from.
    double lastFrameSeconds = -1.0;
    std::vector<PlatformEvent> events;
    // Filled by present() only while captureFrames is set; screenshot() writes this copy.
    std::optional<RgbaImage> lastFrame;
    bool captureFrames = false;
    // Set by the lifecycle's quit callback and not cleared again, so pumpEvents() keeps returning
    // false until the frontend is opened anew.
    bool quit = false;
    bool leftAlt = false, rightAlt = false;  // held, for Alt+Enter
    Preferences* prefs = nullptr;            // the application's; null without an AppContext
};

SdlFrontend::SdlFrontend(WindowConfig config) : config_(std::move(config)) {}

SdlFrontend::~SdlFrontend() { release(); }

void SdlFrontend::release() {
    state_.reset();  // GL objects go while their context is still there
    window_.reset();
}

bool SdlFrontend::open(World& world, std::string& error) {
    AppContext* app = world.findService<AppContext>();
    // The window comes back as the player left it: its size and whether it filled the screen.
    WindowConfig config = config_;
    if (app) {
        // The configured values go in as the defaults. Only the local copy takes the stored ones,
        // so config_ keeps what the constructor was given.
        const WindowState stored =
            windowprefs::load(app->preferences, WindowState{config.width, config.height, config.fullscreen});
        config.width = stored.width;
        config.height = stored.height;
        config.fullscreen = stored.fullscreen;
    }
    std::string windowError;
    // On failure state_ has not been made, so the caller gets the reason in error.
    window_ = PlatformWindow::open(config, windowError);
    if (!window_) {
        error = reasonOnly(windowError);
        return false;
    }
    const std::filesystem::path contentDir = app ? app->paths.contentDir : std::filesystem::current_path();
    AssetDatabase* assets = app ? &app->assets : nullptr;
    state_ = std::make_unique<State>(world, contentDir, assets);
    TextureCache& textures = state_->context.textures();
    textures.addSearchFolder(app ? app->paths.resourcesDir() : contentDir / "Resources");
    textures.addSearchFolder(contentDir);
    const std::filesystem::path generated = VORTANE_GENERATED_ART_DIR;
    if (!generated.empty()) textures.addSearchFolder(generated / "sprites");
    state_->captureFrames = app && app->commandLine.screenshot.has_value();
    state_->prefs = app ? &app->preferences : nullptr;

    applySize(world, window_->drawableWidth(), window_->drawableHeight());
    Screen::of(world).setHasKeyboard(true);  // a desktop window comes with a keyboard

    // An Audio the world already has is left alone, and state_->audio then stays null, so
    // onPause() does not pause or resume it.
    if (!world.findService<Audio>()) {
        std::string soundError;
        if (auto player = MixerSoundPlayer::open(soundError)) {
            std::vector<std::filesystem::path> soundFolders;
            if (app) soundFolders.push_back(app->paths.resourcesDir());
            if (!generated.empty()) soundFolders.push_back(generated / "sounds");
            // The world owns the back end; Audio and State only refer to it.
            auto& backend = world.addService<MixerAudioBackend>(std::move(player), std::move(soundFolders));
            world.addService<Audio>(backend);
            state_->audio = &backend;
        } else {
            // A missing sound device is not a failure: open() still returns true.
            log::info(log::concat(soundError, "; the game plays silently"));
        }
    }
    return true;
}

void SdlFrontend::applySize(World& world, int width, int height) {
    if (width < 1 || height < 1) return;  // minimised: keep the last real size
    Screen::of(world).setSize(width, height);
    inputOf(world).setScreenSize(width, height);
}

bool SdlFrontend::pumpEvents(World& world) {
    if (!state_) return false;
    // The vector is emptied but keeps its storage from one pump to the next.
    state_->events.clear();
    window_->pollEvents(state_->events);
    // The whole batch is handled even when it contains a quit, and the result is read only
    // afterwards.
    for (const PlatformEvent& event : state_->events) handle(world, event);
    return !state_->quit;
}

// Needs state_ and window_, which pumpEvents() has checked by way of state_. Pointer, touch, key
// and text events go to Input; window state changes go to the lifecycle, whose callbacks come back
// through State.
void SdlFrontend::handle(World& world, const PlatformEvent& e) {
    switch (e.type) {
        case PlatformEventType::PointerDown: inputOf(world).pointerDown(e.position.x, e.position.y, e.pointer); break;
        case PlatformEventType::PointerMove: inputOf(world).pointerMove(e.position.x, e.position.y); break;
        case PlatformEventType::PointerUp: inputOf(world).pointerUp(e.position.x, e.position.y, e.pointer); break;
        case PlatformEventType::PointerScroll: inputOf(world).scroll(e.scroll.x, e.scroll.y); break;
        case PlatformEventType::TouchDown: inputOf(world).touchDown(e.pointer, e.position.x, e.position.y); break;
        case PlatformEventType::TouchMove: inputOf(world).touchMove(e.pointer, e.position.x, e.position.y); break;
        case PlatformEventType::TouchUp: inputOf(world).touchUp(e.pointer, e.position.x, e.position.y); break;
        case PlatformEventType::KeyDown:
            // The two Alt keys are tracked apart, so releasing one while the other is held still
            // counts as Alt. The flags are updated before the shortcut test, which reads them.
            if (e.key == "LeftAlt") state_->leftAlt = true;
            if (e.key == "RightAlt") state_->rightAlt = true;
            // Repeats are refused here and again below, so holding F11 toggles once and its
            // repeats do not reach the game as key presses.
            if (!e.repeat && windowprefs::isFullscreenToggle(e.key, state_->leftAlt || state_->rightAlt)) {
                toggleFullscreen();
                break;  // the shortcut is the window's, not the game's
            }
            if (!e.repeat) inputOf(world).keyDown(e.key);  // the input model tracks held keys itself
            break;
        case PlatformEventType::KeyUp:
            if (e.key == "LeftAlt") state_->leftAlt = false;
            if (e.key == "RightAlt") state_->rightAlt = false;
            inputOf(world).keyUp(e.key);
            break;
        case PlatformEventType::TextInput: inputOf(world).typeText(e.key); break;
        case PlatformEventType::WindowResized:
            applySize(world, e.width, e.height);
            // Only a windowed size is stored; otherwise the fullscreen size would replace the one
            // to go back to. What is stored is the window's own size, which can differ from the
            // drawable size in pixels on a high-density display.
            if (state_->prefs && !window_->fullscreen())
                windowprefs::storeSize(*state_->prefs, window_->windowWidth(), window_->windowHeight());
            break;
        case PlatformEventType::FocusLost:
            state_->leftAlt = state_->rightAlt = false;  // its release goes to another window
            state_->lifecycle.handle(e);
            break;
        case PlatformEventType::WindowMinimized:
        case PlatformEventType::WindowRestored:
        case PlatformEventType::FocusGained:
        case PlatformEventType::Quit: state_->lifecycle.handle(e); break;
    }
}

RenderContext* SdlFrontend::context() const { return state_ ? &state_->context : nullptr; }

void SdlFrontend::present(World& world) {
    if (!state_) return;
    const int width = window_->drawableWidth(), height = window_->drawableHeight();
    const Screen& screen = Screen::of(world);
    // Compares on every frame, so a size change is picked up even if no resize event announced it.
    if (screen.width() != width || screen.height() != height) applySize(world, width, height);

    RenderContext& context = state_->context;
    context.beginFrame(width, height);
    // The world goes first and the canvases second, so the UI lies on top of the 3D view.
    state_->worldPass.draw(world);
    context.beginUi();
    state_->canvasPass.draw(world);
    context.endUi();
    // Has to come before the swap, after which the back buffer's contents are undefined. Reading
    // back makes the CPU wait for the GPU, so it is done only when a screenshot was asked for.
    if (state_->captureFrames) state_->lastFrame = screenshot::readFramebuffer(context.width(), context.height());
    window_->swapBuffers();
}

void SdlFrontend::toggleFullscreen() {
    const bool wanted = !window_->fullscreen();
    // If the switch fails, nothing is logged or stored, so the preferences keep the state the
    // window is really in.
    if (!window_->setFullscreen(wanted)) return;
    log::info(wanted ? "fullscreen" : "windowed");
    if (state_->prefs) windowprefs::storeFullscreen(*state_->prefs, wanted);
}

// Works from the kept copy rather than the back buffer, so it can be called after the swap, but
// only before close(), which drops the copy along with State.
bool SdlFrontend::screenshot(const std::filesystem::path& file) {
    if (!state_ || !state_->lastFrame) {
        log::error(log::concat("no frame was kept for the screenshot ", file.string()));
        return false;
    }
    std::error_code ec;
    // With an error_code, create_directories does not throw for a folder it cannot make; savePng's
    // result decides whether the screenshot succeeded.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    if (!imagefile::savePng(file.string(), *state_->lastFrame)) return false;
    log::info(log::concat("screenshot written to ", file.string()));
    return true;
}

// Returns the seconds since the previous call, taken after the pacer's wait so that the wait is
// included: 10.000 and then 10.016 gives 0.016.
double SdlFrontend::waitForNextFrame(int targetFps) {
    if (!state_) return targetFps > 0 ? 1.0 / targetFps : 0.0;
    FramePacer& pacer = state_->pacer;
    if (pacer.targetFrameRate() != static_cast<double>(targetFps)) pacer.setTargetFrameRate(targetFps);
    pacer.waitForNextFrame();
    const double now = FramePacer::monotonicSeconds();
    const double last = state_->lastFrameSeconds;
    state_->lastFrameSeconds = now;
    // The first call has nothing to subtract from and reports the nominal step: about 0.0167 at 60
    // frames per second, or 0 when the target is zero or negative.
    if (last < 0.0) return targetFps > 0 ? 1.0 / targetFps : 0.0;
    return now - last;
}

// The destructor calls release() again, which then finds both pointers empty and does nothing.
void SdlFrontend::close(World&) { release(); }

std::unique_ptr<Frontend> makeSdlFrontend() { return std::make_unique<SdlFrontend>(); }

}  // namespace engine
