// vortane: the game program. Everything the game is lives in the libraries; this only starts the
// application with the game's content and set-up.

#include "engine/loop/Application.h"
#include "engine/render/SdlFrontend.h"
#include "game/GameSetup.h"

int main(int argc, char** argv) {
    engine::Application::Options options;
    options.defaultContentDir = VORTANE_CONTENT_DIR;
    options.setup = registerGame;
    options.consoleLog = true;
    // Without --headless the game opens a window; with no display it says so and runs headless.
    options.makeFrontend = [] { return engine::makeSdlFrontend(); };
    engine::Application app(std::move(options));
    return app.run(argc, argv);
}
