/*
 * Holds one window's drawing parts together and frames their work. beginFrame stores the
 * framebuffer size that beginUi and screenshot later read, so it has to run first in a frame. It
 * also puts back the GL state a full clear depends on, then starts the text frame. The fallback
 * particle texture is built once, on demand, and kept.
 */
#include "engine/render/RenderContext.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Gl.h"
#include "engine/render/Screenshot.h"

namespace engine {

// text_ is built from fonts_, so fonts_ must stay declared before it in the class.
RenderContext::RenderContext(std::filesystem::path contentRoot, std::vector<std::string> fontCandidates)
    : textures_(std::move(contentRoot)), fonts_(std::move(fontCandidates)), text_(fonts_) {}

void RenderContext::beginFrame(int framebufferWidth, int framebufferHeight) {
    width_ = std::max(1, framebufferWidth);
    height_ = std::max(1, framebufferHeight);
    // A frame without any camera still starts from black rather than last frame's leftovers.
    glViewport(0, 0, width_, height_);
    // A leftover scissor box or a masked depth buffer would make the clear below partial.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    text_.beginFrame();
}

void RenderContext::beginUi() { ui_.begin(width_, height_); }

void RenderContext::endUi() { ui_.end(); }

const GpuTexture& RenderContext::particleDisc() {
    if (!disc_) {
        constexpr int kSize = 32;
        RgbaImage image{kSize, kSize, std::vector<std::uint8_t>(kSize * kSize * 4, 255)};
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                const float dx = (static_cast<float>(x) + 0.5f) / kSize * 2.0f - 1.0f;
                const float dy = (static_cast<float>(y) + 0.5f) / kSize * 2.0f - 1.0f;
                const float edge = std::clamp(1.0f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
                // Alpha stays full out to half the radius, then falls to zero at the rim: at 0.75
                // of the radius, edge is 0.25 and alpha 128.
                image.pixels[static_cast<std::size_t>((y * kSize + x) * 4 + 3)] =
                    static_cast<std::uint8_t>(std::lround(std::min(1.0f, edge * 2.0f) * 255.0f));
            }
        }
        disc_ = std::make_unique<GpuTexture>(image);
    }
    return *disc_;
}

bool RenderContext::screenshot(const std::string& path) const { return screenshot::save(path, width_, height_); }

}  // namespace engine
