/*
 * Owns the SDL window and its OpenGL context, and collects input for the engine. open builds
 * everything in the order SDL needs and returns either a ready window or null with an error text.
 * pollEvents passes SDL's events through the translator, whose sizes refreshSize keeps equal to
 * the window's; open, setFullscreen and resize events all call it. Quit signals, when they are
 * caught, join the same event list.
 */
#include "engine/platform/PlatformWindow.h"

#include <SDL.h>
#include <SDL_opengl.h>

#include "engine/core/Log.h"
#include "engine/platform/DisplayCheck.h"
#include "engine/platform/QuitSignals.h"

namespace engine {

std::unique_ptr<PlatformWindow> PlatformWindow::open(const WindowConfig& config, std::string& error) {
    // Checked before SDL is touched, so this exit has nothing to undo.
    if (std::string reason = noDisplayReason(); !reason.empty()) {
        error = reason;
        return nullptr;
    }
    // Our QuitSignals handles SIGINT/SIGTERM (also when headless); SDL must not install its own.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // Touches are reported as touches; mouse clicks must not turn into fake touches.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = log::concat("no display found: SDL video failed to start (", SDL_GetError(), ")");
        return nullptr;
    }

    // SDL reads these attributes when it creates the window and context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (config.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (config.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // A window that starts fullscreen is made at the desktop's size: the GL surface then has its
    // final size from the first frame (some X servers without a window manager never resize the
    // surface of a window that grows after it was made).
    int width = config.width, height = config.height;
    // If the desktop size cannot be read, the configured size stays in use.
    if (SDL_DisplayMode desktop{}; config.fullscreen && SDL_GetDesktopDisplayMode(0, &desktop) == 0) {
        width = desktop.w;
        height = desktop.h;
    }
    // From here on an early return destroys self, and the destructor releases what was made and
    // shuts the subsystems down. The returns above come before that and leave no subsystem
    // running.
    std::unique_ptr<PlatformWindow> self(new PlatformWindow());
    self->window_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                     flags);
    if (self->window_ == nullptr) {
        error = log::concat("could not open a window: ", SDL_GetError());
        return nullptr;
    }
    // Leaving fullscreen goes back to the windowed size asked for, not the desktop's.
    if (config.fullscreen) SDL_SetWindowSize(self->window_, config.width, config.height);
    self->context_ = SDL_GL_CreateContext(self->window_);
    if (self->context_ == nullptr) {
        error = log::concat("could not create an OpenGL 3.3 core context: ", SDL_GetError());
        return nullptr;
    }
    // The swap interval and glGetString act on the current context, so this comes before setVsync
    // and rendererDescription.
    SDL_GL_MakeCurrent(self->window_, static_cast<SDL_GLContext>(self->context_));
    self->fullscreen_ = config.fullscreen;
    self->setVsync(config.vsync);
    self->refreshSize();
    // Without this option quitSignals_ is not created, which is why pollEvents tests it first.
    if (config.catchQuitSignals) self->quitSignals_ = std::make_unique<QuitSignals>();
    log::info(log::concat("window open ", self->drawableWidth_, "x", self->drawableHeight_, " on ",
                          self->rendererDescription()));
    return self;
}

PlatformWindow::~PlatformWindow() {
    // The context goes before the window it was made for, and the video subsystem last. The null
    // checks cover an open that failed halfway.
    if (context_ != nullptr) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

// Stores both sizes and hands them to the translator in one step, so pointer positions are
// converted with the same sizes the window reports.
void PlatformWindow::refreshSize() {
    int w = 0, h = 0, dw = 0, dh = 0;
    SDL_GetWindowSize(window_, &w, &h);
    SDL_GL_GetDrawableSize(window_, &dw, &dh);
    drawableWidth_ = dw;
    drawableHeight_ = dh;
    windowWidth_ = w;
    windowHeight_ = h;
    translator_.setSurfaceSize(w, h, dw, dh);
}

bool PlatformWindow::setFullscreen(bool fullscreen) {
    if (fullscreen == fullscreen_) return true;
    if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        log::warning(log::concat("could not ", fullscreen ? "enter" : "leave", " fullscreen: ", SDL_GetError()));
        return false;
    }
    // Changed only after SDL succeeded, so a failed switch can be tried again instead of being
    // taken as already done.
    fullscreen_ = fullscreen;
    // Done at once, so the new size is known before any resize event is polled.
    refreshSize();
    return true;
}

bool PlatformWindow::setVsync(bool enabled) {
    if (!enabled) {
        SDL_GL_SetSwapInterval(0);
        vsync_ = false;
        return true;
    }
    // Adaptive vsync tears a late frame instead of halving the rate; plain vsync otherwise.
    vsync_ = SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0;
    return vsync_;
}

// Appends to out and does not clear it, so the caller empties the list between frames if it wants
// only new events.
void PlatformWindow::pollEvents(std::vector<PlatformEvent>& out) {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        auto translated = translator_.translate(event);
        if (!translated) continue;
        if (translated->type == PlatformEventType::WindowResized) {
            // The size in the event comes from the window itself. Refreshing inside the loop also
            // means that later events in this same poll are converted with the new size.
            refreshSize();
            translated->width = drawableWidth_;
            translated->height = drawableHeight_;
        }
        out.push_back(std::move(*translated));
    }
    // Looked at after SDL's queue is empty, so a Quit from a signal comes behind the input already
    // waiting.
    if (quitSignals_ && quitSignals_->consume()) {
        PlatformEvent quit;
        quit.type = PlatformEventType::Quit;
        out.push_back(quit);
    }
}

void PlatformWindow::swapBuffers() { SDL_GL_SwapWindow(window_); }

std::string PlatformWindow::rendererDescription() const {
    // glGetString returns null when it fails, for instance without a current context; a "?" then
    // takes the place of the text.
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    return log::concat(renderer ? renderer : "?", " / ", version ? version : "?");
}

}  // namespace engine
