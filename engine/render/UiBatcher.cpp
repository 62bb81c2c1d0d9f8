#include "engine/render/UiBatcher.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/core/Assert.h"
#include "engine/render/Gl.h"
#include "engine/render/GpuTexture.h"

namespace engine {

namespace {

constexpr const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

constexpr const char* kFragmentShader = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    fragColor = texture(uTexture, vUv) * vColor;
}
)";

}  // namespace

UiBatcher::UiBatcher() : program_("ui", kVertexShader, kFragmentShader) {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const auto stride = static_cast<GLsizei>(sizeof(BatchVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(BatchVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(BatchVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(BatchVertex, color)));
    glBindVertexArray(0);

    whiteTexture_ = createWhiteTexture();
}

UiBatcher::~UiBatcher() {
    glDeleteTextures(1, &whiteTexture_);
    glDeleteBuffers(1, &vbo_);
    glDeleteVertexArrays(1, &vao_);
}

void UiBatcher::begin(int framebufferWidth, int framebufferHeight) {
    width_ = std::max(1, framebufferWidth);
    height_ = std::max(1, framebufferHeight);
    clip_.clear();
    alpha_.assign(1, 1.0f);
    vertices_.clear();
    for (std::size_t i = 0; i < batchCount_; ++i) batches_[i].setUniforms = nullptr;  // let go of what they hold
    batchCount_ = 0;
    open_ = false;
    batchWhiteUv_.reset();
}

void UiBatcher::end() {
    close();
    ENGINE_ASSERT(clip_.empty(), "a UI clip was pushed and not popped this frame; pair pushClip with popClip");
    ENGINE_ASSERT(alpha_.size() == 1, "a UI alpha was pushed and not popped this frame; pair pushAlpha with popAlpha");
    drawCallsLastFrame_ = 0;
    if (batchCount_ > 0 && !vertices_.empty()) {
        glViewport(0, 0, width_, height_);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        // Straight alpha for colour; the framebuffer's own alpha accumulates coverage.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glBindVertexArray(vao_);
        glBindBuffer(GL_ARRAY_BUFFER, vbo_);
        // One upload for the whole layer; a fresh store lets the driver finish last frame's draws
        // from the old one without making us wait.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(BatchVertex)), vertices_.data(),
                     GL_STREAM_DRAW);

        const Vector2 screen{static_cast<float>(width_), static_cast<float>(height_)};
        program_.use();
        program_.set("uScreen", screen);
        program_.set("uTexture", 0);
        glActiveTexture(GL_TEXTURE0);
        // What GL holds now; a batch sets only what differs. The first batch sets everything.
        bool plainInUse = true, known = false, additive = false;
        unsigned texture = 0;
        std::optional<RectF> scissor;
        for (std::size_t i = 0; i < batchCount_; ++i) {
            Batch& b = batches_[i];
            if (b.count == 0) continue;
            if (!known || b.clip != scissor) applyScissor(b.clip);
            if (!known || b.additive != additive) {
                if (b.additive) glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
                else glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            }
            if (b.program) {
                b.program->use();
                b.program->set("uScreen", screen);
                b.program->set("uTexture", 0);
                if (b.setUniforms) b.setUniforms(*b.program);
                plainInUse = false;
                // The uniforms may bind textures on other units; unit 0 is set again below.
                glActiveTexture(GL_TEXTURE0);
                known = false;
            } else if (!plainInUse) {
                program_.use();
                plainInUse = true;
            }
            if (!known || b.texture != texture) glBindTexture(GL_TEXTURE_2D, b.texture);
            glDrawArrays(GL_TRIANGLES, static_cast<GLint>(b.first), static_cast<GLsizei>(b.count));
            ++drawCallsLastFrame_;
            // After a program batch the state is not tracked: the next batch sets it all again.
            known = b.program == nullptr;
            texture = b.texture;
            scissor = b.clip;
            additive = b.additive;
        }
        if (!plainInUse) program_.use();
        if (additive) glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

void UiBatcher::pushClip(const RectF& rect) {
    clip_.push_back(clip_.empty() ? rect : RectF::intersect(clip_.back(), rect));
}

void UiBatcher::popClip() {
    ENGINE_ASSERT(!clip_.empty(), "popClip without a pushClip");
    if (!clip_.empty()) clip_.pop_back();
}

void UiBatcher::pushAlpha(float alpha) { alpha_.push_back(alpha_.back() * std::clamp(alpha, 0.0f, 1.0f)); }

void UiBatcher::popAlpha() {
    ENGINE_ASSERT(alpha_.size() > 1, "popAlpha without a pushAlpha");
    if (alpha_.size() > 1) alpha_.pop_back();
}

void UiBatcher::close() {
    if (!open_) return;
    open_ = false;
    Batch& b = batches_[batchCount_ - 1];
    b.count = vertices_.size() - b.first;
    if (b.count == 0) --batchCount_;  // nothing was appended after all
}

std::vector<BatchVertex>* UiBatcher::batchFor(const GpuTexture* texture, bool additive) {
    const std::optional<RectF> clip = currentClip();
    if (clip && clip->empty()) return nullptr;
    if (alpha_.back() <= 0.0f) return nullptr;
    const bool flat = texture == nullptr || texture->id() == 0;
    const unsigned id = flat ? whiteTexture_ : texture->id();
    flatInBatch_ = false;
    if (open_) {
        Batch& b = batches_[batchCount_ - 1];
        if (vertices_.size() > b.first && clip == b.clip && additive == b.additive) {
            if (id == b.texture) return &vertices_;
            if (flat && batchWhiteUv_) {
                flatInBatch_ = true;
                return &vertices_;
            }
            if (b.texture == whiteTexture_ && texture->whiteTexel()) {
                // Everything queued is flat colour: it samples white just as well from the new texture.
                for (std::size_t i = b.first; i < vertices_.size(); ++i) vertices_[i].uv = *texture->whiteTexel();
                b.texture = id;
                batchWhiteUv_ = texture->whiteTexel();
                return &vertices_;
            }
        }
    }
    close();
    if (batchCount_ == batches_.size()) batches_.emplace_back();
    Batch& b = batches_[batchCount_++];
    b.first = vertices_.size();
    b.count = 0;
    b.texture = id;
    b.clip = clip;
    b.additive = additive;
    b.program = nullptr;
    b.setUniforms = nullptr;
    open_ = true;
    batchWhiteUv_ = flat ? std::nullopt : texture->whiteTexel();
    return &vertices_;
}
void UiBatcher::finish(std::size_t from) {
    if (flatInBatch_)
        for (std::size_t i = from; i < vertices_.size(); ++i) vertices_[i].uv = *batchWhiteUv_;
    const float alpha = alpha_.back();
    if (alpha >= 1.0f) return;
    for (std::size_t i = from; i < vertices_.size(); ++i) vertices_[i].color.a *= alpha;
}

void UiBatcher::drawRect(const RectF& rect, const Color& color, const GpuTexture* texture, const UvRect& uv) {
    auto* out = batchFor(texture);
    if (!out) return;
    const std::size_t from = out->size();
    uigeometry::appendQuad(*out, rect, uv, color);
    finish(from);
}

void UiBatcher::drawSliced(const RectF& rect, const Color& color, const GpuTexture* texture, const UvRect& uv,
                           Vector2 spriteSize, SliceBorder border, float borderScale, bool fillCenter) {
    auto* out = batchFor(texture);
    if (!out) return;
    const std::size_t from = out->size();
    uigeometry::appendSliced(*out, rect, uv, spriteSize, border, color, borderScale, fillCenter);
    finish(from);
}

void UiBatcher::drawLinearFill(const RectF& rect, const Color& color, const GpuTexture* texture, const UvRect& uv,
                               float amount, LinearFillOrigin origin) {
    auto* out = batchFor(texture);
    if (!out) return;
    const std::size_t from = out->size();
    uigeometry::appendLinearFill(*out, rect, uv, amount, origin, color);
    finish(from);
}

void UiBatcher::drawRadialFill(const RectF& rect, const Color& color, const GpuTexture* texture, const UvRect& uv,
                               float amount, RadialFillOrigin origin, bool clockwise) {
    auto* out = batchFor(texture);
    if (!out) return;
    const std::size_t from = out->size();
    uigeometry::appendRadialFill(*out, rect, uv, amount, origin, clockwise, color);
    finish(from);
}

void UiBatcher::drawTriangles(const std::vector<BatchVertex>& vertices, const GpuTexture* texture, bool additive) {
    if (vertices.empty()) return;
    auto* out = batchFor(texture, additive);
    if (!out) return;
    const std::size_t from = out->size();
    out->insert(out->end(), vertices.begin(), vertices.end());
    finish(from);
}

void UiBatcher::drawWithProgram(const std::vector<BatchVertex>& vertices, const GpuTexture* texture,
                                ShaderProgram& program, const std::function<void(ShaderProgram&)>& setUniforms) {
    if (vertices.empty() || !program.valid()) return;
    const std::optional<RectF> clip = currentClip();
    if ((clip && clip->empty()) || alpha_.back() <= 0.0f) return;
    close();
    if (batchCount_ == batches_.size()) batches_.emplace_back();
    Batch& b = batches_[batchCount_++];
    b.first = vertices_.size();
    b.count = vertices.size();
    b.texture = texture != nullptr && texture->id() != 0 ? texture->id() : whiteTexture_;
    b.clip = clip;
    b.additive = false;
    b.program = &program;
    b.setUniforms = setUniforms;
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
    flatInBatch_ = false;
    finish(b.first);
}

void UiBatcher::applyScissor(const std::optional<RectF>& clip) {
    if (clip) {
        glEnable(GL_SCISSOR_TEST);
        // Whole pixels: a pixel is inside when its centre is.
        const int x0 = static_cast<int>(std::lround(clip->x));
        const int y0 = static_cast<int>(std::lround(clip->y));
        const int x1 = static_cast<int>(std::lround(clip->right()));
        const int y1 = static_cast<int>(std::lround(clip->top()));
        glScissor(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
}

}  // namespace engine
