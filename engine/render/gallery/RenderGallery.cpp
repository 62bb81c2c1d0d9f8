// render_gallery: opens the window and draws one of everything the renderer can draw — lit
// primitives with fog, world billboards, an image, a sliced frame, English and Chinese text with
// colour runs, a clipped scroll list, a radial fill, a linear fill and group alpha. Used by hand to
// look at the renderer, by the render tests (through --screenshot) and to measure frame time.
//
//   render_gallery [--frames N] [--screenshot FILE] [--uncapped] [--timing]
//                  [--push-quit-at N] [--sigterm-at N]
//
// --frames N: draw N frames, then exit (with --screenshot, the last frame is written as PNG).
// --uncapped: no vsync, no frame cap (for timing).  --timing: print frame time figures.
// --push-quit-at / --sigterm-at: simulate the window closing / a SIGTERM at frame N; the quit path
// prints "quit path ran" and the program exits normally.

#include <SDL.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/AppLifecycle.h"
#include "engine/platform/FramePacer.h"
#include "engine/platform/PlatformWindow.h"
#include "engine/render/CameraMath.h"
#include "engine/render/Gl.h"
#include "engine/render/RenderContext.h"
#include "engine/render/gallery/GalleryLayout.h"

namespace {

using namespace engine;
namespace g = engine::gallery;

struct Options {
    int frames = 0;  // 0: until closed
    std::string screenshot;
    bool uncapped = false;
    bool timing = false;
    // Compared with the frame counter after it has been incremented, so the first frame drawn
    // counts as 1 and the default of -1 never matches.
    int pushQuitAt = -1;
    int sigtermAt = -1;
};

// Fills options in place and stops at the first argument it cannot use, which main turns into exit
// code 2. Options read before that point stay set.
bool parseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Captures i by reference, so taking a value also moves the loop past it: for "--frames
        // 5", i lands on the 5 and the loop's own ++i goes on to the next option.
        auto next = [&](int& out) {
            if (i + 1 >= argc) return false;
            out = std::atoi(argv[++i]);
            return true;
        };
        if (arg == "--frames") {
            if (!next(options.frames)) return false;
        } else if (arg == "--screenshot" && i + 1 < argc) {
            // A --screenshot that comes last, with no file after it, fails the condition above and
            // ends in the unknown option branch.
            options.screenshot = argv[++i];
        } else if (arg == "--uncapped") {
            options.uncapped = true;
        } else if (arg == "--timing") {
            options.timing = true;
        } else if (arg == "--push-quit-at") {
            if (!next(options.pushQuitAt)) return false;
        } else if (arg == "--sigterm-at") {
            if (!next(options.sigtermAt)) return false;
        } else {
            std::fprintf(stderr, "render_gallery: unknown option %s\n", arg.c_str());
            return false;
        }
    }
    return true;
}

class Gallery {
public:
    Gallery() : context_(VORTANE_GALLERY_ART_DIR) {}

    // The 3D scene goes first and the panel is drawn over it. beginUi() has to follow draw3D(),
    // which opens and closes its own renderer pass, and endUi() closes the panel's pass.
    void draw(int frame, int width, int height) {
        context_.beginFrame(width, height);
        draw3D(frame, width, height);
        context_.beginUi();
        drawPanel();
        context_.endUi();
    }

    bool screenshot(const std::string& path) { return context_.screenshot(path); }
    // Read once after the main loop, so the figure describes the final frame and not an average.
    int drawCalls() { return renderer_.drawCallsLastFrame() + ui_.drawCallsLastFrame(); }

private:
    void draw3D(int frame, int width, int height) {
        // The height is raised to at least 1, so a window with no drawable height does not cause a
        // division by zero. At 1280 x 720 the aspect is about 1.78.
        const float aspect = static_cast<float>(width) / static_cast<float>(std::max(1, height));
        CameraView camera;
        camera.position = {-1.6f, 2.4f, -7.5f};
        const Quaternion rotation = eulerToQuaternion({14.0f, 8.0f, 0.0f});
        camera.view = cameramath::view(camera.position, rotation);
        camera.projection = cameramath::perspective(60.0f, aspect, 0.1f, 100.0f);
        camera.clearColor = g::kSky;
        SceneLighting lighting;
        lighting.lightDirection = Vector3{0.5f, -1.0f, 0.7f};
        lighting.lightColor = {1.0f, 0.96f, 0.9f, 1};
        lighting.ambient = {0.30f, 0.32f, 0.38f, 1};
        lighting.fog = true;
        lighting.fogColor = g::kSky;
        // The row of shapes near z = 0 is nearer to the camera than 12 and stays clear, while the
        // textured box at z = 14 is about 21.5 away and so lies within the fog range. Using the
        // sky colour for the fog lets distant things fade into the cleared background.
        lighting.fogStart = 12.0f;
        lighting.fogEnd = 45.0f;
        renderer_.begin(width, height, camera, lighting);

        // Driven by the frame number and not by a clock, so a screenshot after N frames shows the
        // same pose however fast the machine is. With --frames 10 the last draw gets frame 9, a
        // spin of 13.5.
        const float spin = static_cast<float>(frame) * 1.5f;
        // glm multiplies each step on the right, so a vertex is scaled first, then rotated, then
        // moved. Uneven scales therefore stretch a shape along its own axes, and the rotation does
        // not swing it around the world origin.
        auto place = [](Vector3 at, Vector3 euler, Vector3 scale) {
            Matrix4 m = glm::translate(Matrix4(1.0f), at) * glm::mat4_cast(eulerToQuaternion(euler));
            return glm::scale(m, scale);
        };
        renderer_.drawMesh({&renderer_.primitive(PrimitiveShape::Plane), place({0, 0, 6}, {0, 0, 0}, {4, 1, 4}),
                            {0.45f, 0.55f, 0.40f, 1}, nullptr, true});
        renderer_.drawMesh({&renderer_.primitive(PrimitiveShape::Box), place({-4.2f, 0.6f, 0}, {0, spin, 0}, {1.2f, 1.2f, 1.2f}),
                            {0.85f, 0.25f, 0.25f, 1}, nullptr, true});
        renderer_.drawMesh({&renderer_.primitive(PrimitiveShape::Sphere), place({-2.4f, 0.7f, 0}, {0, 0, 0}, {1.4f, 1.4f, 1.4f}),
                            {0.25f, 0.55f, 0.9f, 1}, nullptr, true});
        renderer_.drawMesh({&renderer_.primitive(PrimitiveShape::Capsule), place({-0.6f, 1.0f, 0}, {0, 0, 20}, {1, 1, 1}),
                            {0.9f, 0.8f, 0.3f, 1}, nullptr, true});
        renderer_.drawMesh({&renderer_.primitive(PrimitiveShape::Cylinder), place({1.2f, 0.8f, 0.5f}, {0, spin, 0}, {1, 0.8f, 1}),
                            {0.6f, 0.35f, 0.8f, 1}, nullptr, true});
        renderer_.drawMesh({&renderer_.primitive(PrimitiveShape::Box), place({-1.5f, 1.2f, 14}, {0, 30, 0}, {3, 2.4f, 3}),
                            {0.8f, 0.8f, 0.8f, 1}, &textures_.get("sprites/gallery_swatch.png"), true});
        renderer_.drawMesh({&renderer_.primitive(PrimitiveShape::Quad), place({-3.0f, 1.1f, 3.0f}, {0, 0, 0}, {1.5f, 1.5f, 1}),
                            {1, 1, 1, 1}, &textures_.get("sprites/icon_coin.png"), false});
        // Sparks over the shapes: camera-facing, additive, spinning.
        for (int i = 0; i < 24; ++i) {
            // Neighbouring sparks are 0.9 radians apart, so about seven make one turn of a spiral
            // that runs along x from -4.5 to about 1.9. Each frame adds 0.03 radians, which brings
            // a spark round again after about 209 frames.
            const float t = static_cast<float>(i) * 0.9f + static_cast<float>(frame) * 0.03f;
            const Vector3 at{-4.5f + static_cast<float>(i) * 0.28f, 2.4f + 0.35f * std::sin(t), 0.5f * std::cos(t)};
            renderer_.drawBillboard(at, {0.25f, 0.25f}, static_cast<float>(frame * 3 + i * 15), {1.0f, 0.8f, 0.3f, 0.8f},
                                    &textures_.get("sprites/gallery_disc.png"), {}, BlendMode::Additive);
        }
        renderer_.end();
    }

    void drawPanel() {
        // Backgrounds are drawn before what lies on them, here and for the radial fill, the group
        // and the bar below; keep that order when adding items.
        ui_.drawRect(g::kPanelRect, g::kPanel);

        const GpuTexture& swatch = textures_.get("sprites/gallery_swatch.png");
        ui_.drawRect(g::kImageRect, Color::white(), &swatch);
        const GpuTexture& frame = textures_.get("sprites/gallery_frame.png");
        ui_.drawSliced(g::kSlicedRect, Color::white(), &frame, {}, {64, 64}, {22, 22, 22, 22});

        text_.draw(ui_, {{{"Vortane render gallery", g::kEnglishColor, 30}}, g::kEnglishRect, TextAlign::MiddleLeft});
        text_.draw(ui_, {{{"僵尸来袭，坚守阵地！", g::kChineseColor, 36}}, g::kChineseRect, TextAlign::MiddleLeft});
        // The three runs share one rectangle and alignment but have their own colours. The gaps
        // between the words are spaces inside the strings.
        text_.draw(ui_, {{{"Score ", Color::white(), 24}, {"1200", {0.3f, 1.0f, 0.4f, 1}, 24}, {"  x3 金币", {1.0f, 0.6f, 0.2f, 1}, 24}},
                         g::kRunsRect, TextAlign::MiddleLeft});

        drawList();

        ui_.drawRect(g::kRadialRect, g::kRadialBack);
        ui_.drawRadialFill(g::kRadialRect, g::kRadialColor, nullptr, {}, 0.5f, RadialFillOrigin::Bottom, true);

        ui_.drawRect(g::kGroupRect, Color::black());
        // Has to be matched by popAlpha() before the bar is drawn, or the bar would be half
        // transparent too.
        ui_.pushAlpha(0.5f);
        ui_.drawRect(g::kGroupRect, Color::white());
        ui_.popAlpha();

        ui_.drawRect(g::kBarRect, {0.1f, 0.1f, 0.1f, 1});
        // A fill of 0.7 covers 98 of the bar's 140 pixels, from x = 1100 to 1198; the dark
        // rectangle beneath shows in the other 42.
        ui_.drawLinearFill(g::kBarRect, {0.9f, 0.2f, 0.2f, 1}, nullptr, {}, g::kBarFill, LinearFillOrigin::Left);
    }

    void drawList() {
        // Drawn before the clip is pushed, because the frame is larger than the clip and its
        // border would be cut away.
        ui_.drawRect(g::kListFrame, g::kListFrameColor);
        ui_.pushClip(g::kListClip);
        for (int i = 0; i < g::kItemCount; ++i) {
            // y grows upwards, so later items get smaller values. With the clip spanning 100 to
            // 330, item 0 covers 305 to 355 and loses its upper half, item 4 covers 81 to 131 and
            // crosses the lower edge, and item 5 covers 25 to 75 and is hidden entirely.
            const float top = g::kListClip.top() + g::kListScroll - static_cast<float>(i) * g::kItemStride;
            const RectF item{g::kListClip.x, top - g::kItemHeight, g::kListClip.width, g::kItemHeight};
            ui_.drawRect(item, g::kItemColor);
            text_.draw(ui_, {{{"Item " + std::to_string(i + 1) + " 物品", Color::white(), 22}},
                             {item.x + 10, item.y, item.width - 20, item.height}, TextAlign::MiddleLeft});
        }
        ui_.popClip();
    }

    // Must stay the first member: the references below are initialised from it in declaration
    // order, and they point into objects it hands out.
    RenderContext context_;
    Renderer3D& renderer_ = context_.world();
    UiBatcher& ui_ = context_.ui();
    TextureCache& textures_ = context_.textures();
    TextRenderer& text_ = context_.text();
};

struct FrameStats {
    std::vector<double> milliseconds;

    // Sorts a copy, so the samples keep their recorded order. Returns early when there are none,
    // as when the program quits before its first frame; the mean and the indexing below need at
    // least one.
    void print(int drawCalls) const {
        if (milliseconds.empty()) return;
        std::vector<double> sorted = milliseconds;
        std::sort(sorted.begin(), sorted.end());
        double sum = 0;
        for (double v : sorted) sum += v;
        const double mean = sum / static_cast<double>(sorted.size());
        // The index is rounded down: 100 samples give 94, the 95th smallest, and a single sample
        // gives 0. The median printed below takes the upper of the two middle values when the
        // count is even.
        const double p95 = sorted[static_cast<std::size_t>(0.95 * static_cast<double>(sorted.size() - 1))];
        std::printf("frame time over %zu frames: mean %.2f ms (%.0f fps), median %.2f ms, p95 %.2f ms, max %.2f ms; %d draw calls\n",
                    sorted.size(), mean, 1000.0 / mean, sorted[sorted.size() / 2], p95, sorted.back(), drawCalls);
    }
};

}  // namespace

// Exit codes: 0 after a normal end or a quit, 1 when the screenshot fails, 2 for bad options, 3
// when the window cannot be opened.
int main(int argc, char** argv) {
    Options options;
    if (!parseOptions(argc, argv, options)) return 2;

    engine::WindowConfig config;
    config.width = g::kWidth;
    config.height = g::kHeight;
    config.title = "Vortane render gallery";
    config.vsync = !options.uncapped;
    std::string error;
    auto window = engine::PlatformWindow::open(config, error);
    if (!window) {
        std::fprintf(stderr, "render_gallery: %s\n", error.c_str());
        return 3;
    }

    bool running = true;
    int frame = 0;
    // The quit callback only clears a flag, and the loop does the leaving. It captures running and
    // frame by reference, so both are declared before lifecycle and outlive it.
    engine::AppLifecycle lifecycle({
        .onPause = [](bool paused) { engine::log::info(paused ? "gallery paused" : "gallery resumed"); },
        .onFocus = nullptr,
        .onQuit = [&] {
            std::printf("quit path ran at frame %d\n", frame);
            std::fflush(stdout);
            running = false;
        },
    });

    // Built after the window and therefore destroyed before it, so the window exists for the
    // renderer's whole life.
    Gallery gallery;
    engine::FramePacer pacer(options.uncapped ? 0.0 : 60.0);
    FrameStats stats;
    std::vector<engine::PlatformEvent> events;
    while (running) {
        events.clear();
        window->pollEvents(events);
        for (const auto& event : events) lifecycle.handle(event);
        // A quit leaves before drawing, so a run that ends this way before its last requested
        // frame writes no screenshot.
        if (!running) break;

        // Starts after the events are handled, and the sample is taken before the pacer waits, so
        // neither counts as frame time.
        const double start = engine::FramePacer::monotonicSeconds();
        gallery.draw(frame, window->drawableWidth(), window->drawableHeight());
        // From here on frame is the number of frames drawn: the first draw got 0, and --frames 1
        // is already satisfied now.
        ++frame;
        const bool last = options.frames > 0 && frame >= options.frames;
        // Taken before the swap, because the back buffer's contents are undefined once it has been
        // swapped.
        if (last && !options.screenshot.empty() && !gallery.screenshot(options.screenshot)) return 1;
        window->swapBuffers();
        if (options.timing) {
            glFinish();  // count the frame as done when the software rasteriser is done with it
            stats.milliseconds.push_back((engine::FramePacer::monotonicSeconds() - start) * 1000.0);
        }
        // Comes before the simulated quits, so those need a frame number below --frames to have an
        // effect.
        if (last) break;

        if (frame == options.pushQuitAt) {
            SDL_Event quit{};
            // Goes through SDL's own queue, to be picked up by the poll at the top of the next
            // pass. The counter does not change in between, so the quit message shows this same
            // frame number.
            quit.type = SDL_QUIT;
            SDL_PushEvent(&quit);
        }
        if (frame == options.sigtermAt) std::raise(SIGTERM);
        pacer.waitForNextFrame();
    }
    if (options.timing) stats.print(gallery.drawCalls());
    return 0;
}
