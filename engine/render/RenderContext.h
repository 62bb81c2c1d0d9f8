#pragma once
// RenderContext: everything the renderer keeps for one window — the 3D pass, the UI batcher, text,
// textures and fonts — and the order of a frame. Made by the application after the window's GL
// context exists and destroyed before the window. The scene adapter draws a frame as:
//
//   context.beginFrame(width, height);            // clears; the atlas may be refreshed
//   for each camera (by depth):  world().begin(...); world().drawMesh/drawQuad/drawBillboard...; world().end();
//   context.beginUi();  ui()/text() draws, canvas by canvas in draw order;  context.endUi();
//   context.screenshot(path) when one is due;  then PlatformWindow::swapBuffers().

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/FontLibrary.h"
#include "engine/render/Renderer3D.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/TextureCache.h"
#include "engine/render/UiBatcher.h"

namespace engine {

class RenderContext {
public:
    // Relative texture paths are taken from `contentRoot`.
    explicit RenderContext(std::filesystem::path contentRoot,
                           std::vector<std::string> fontCandidates = FontLibrary::defaultCandidates());

    void beginFrame(int framebufferWidth, int framebufferHeight);
    void beginUi();
    void endUi();
    // The frame as drawn so far, as a PNG; false (and a log line) when it cannot be written.
    bool screenshot(const std::string& path) const;

    Renderer3D& world() { return world_; }
    UiBatcher& ui() { return ui_; }
    TextRenderer& text() { return text_; }
    TextureCache& textures() { return textures_; }
    FontLibrary& fonts() { return fonts_; }
    // A soft white disc (made on first use): particles without a texture of their own look like
    // sparks and puffs, not squares, in the 3D view and on canvases alike.
    const GpuTexture& particleDisc();
    int width() const { return width_; }
    int height() const { return height_; }

private:
    Renderer3D world_;
    UiBatcher ui_;
    TextureCache textures_;
    FontLibrary fonts_;
    TextRenderer text_;
    std::unique_ptr<GpuTexture> disc_;
    int width_ = 1, height_ = 1;
};

}  // namespace engine
