#include "engine/render/RenderContext.h"

#include "engine/render/Gl.h"
#include "engine/render/Screenshot.h"

namespace engine {

RenderContext::RenderContext(std::filesystem::path contentRoot, std::vector<std::string> fontCandidates)
    : textures_(std::move(contentRoot)), fonts_(std::move(fontCandidates)), text_(fonts_) {}

void RenderContext::beginFrame(int framebufferWidth, int framebufferHeight) {
    width_ = std::max(1, framebufferWidth);
    height_ = std::max(1, framebufferHeight);
    // A frame without any camera still starts from black rather than last frame's leftovers.
    glViewport(0, 0, width_, height_);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    text_.beginFrame();
}

void RenderContext::beginUi() { ui_.begin(width_, height_); }

void RenderContext::endUi() { ui_.end(); }

bool RenderContext::screenshot(const std::string& path) const { return screenshot::save(path, width_, height_); }

}  // namespace engine
