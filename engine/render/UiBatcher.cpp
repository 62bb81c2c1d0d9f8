/*
 * Gathers a frame's UI triangles into one vertex array, split into batches that share texture,
 * clip and blending, and draws them in the order they were queued. begin() resets the frame, the
 * draw methods pick a batch and append through place(), and end() uploads and draws. The clip and
 * alpha stacks take effect when a shape is queued, not at end(). vertices_ and the GL buffer keep
 * last frame's data, which lets place() skip shapes that have not changed or moved in the array.
 */
#include "engine/render/UiBatcher.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/core/Assert.h"
#include "engine/render/Gl.h"
#include "engine/render/GpuTexture.h"

namespace engine {

namespace {

// Maps pixels with a bottom-left origin to clip space: on a screen 800 wide, x = 200 becomes 200 /
// 800 * 2 - 1 = -0.5.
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
    // Sampled before the choice, so the texture's derivatives are taken in uniform control flow.
    vec4 texel = texture(uTexture, vUv);
    // Flat-colour vertices carry a texture coordinate below -1 (UiBatcher::kFlatUv).
    fragColor = (vUv.x < -1.0 ? vec4(1.0) : texel) * vColor;
}
)";

}  // namespace

UiBatcher::UiBatcher() : program_("ui", kVertexShader, kFragmentShader) {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    // Must be bound before the glVertexAttribPointer calls, which record the current buffer in the
    // vertex array.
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
    // At least 1, because the vertex shader divides by the size and a minimised window can report
    // 0.
    width_ = std::max(1, framebufferWidth);
    height_ = std::max(1, framebufferHeight);
    clip_.clear();
    // The bottom entry of 1 stays for the whole frame, so alpha_.back() can be read without a
    // check.
    alpha_.assign(1, 1.0f);
    // Placements of the last frame stay good only if that frame's vertices reached the buffer.
    if (uploadedFrame_ != frame_) uploadedFrame_ = 0;
    // Raised only after the test above, which needs the number of the frame just finished.
    ++frame_;
    // Only the count goes back to 0; the old contents of vertices_ stay, as reused placements rely
    // on them.
    used_ = 0;
    written_.clear();
    for (std::size_t i = 0; i < batchCount_; ++i) batches_[i].setUniforms = nullptr;  // let go of what they hold
    batchCount_ = 0;
    open_ = false;
}

void UiBatcher::upload() {
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const auto bytes = [](std::size_t n) { return static_cast<GLsizeiptr>(n * sizeof(BatchVertex)); };
    if (used_ > bufferVertices_) {
        // Room to grow, so a list that gains a few vertices does not reallocate every frame.
        bufferVertices_ = used_ + used_ / 4;
        // glBufferData discards the old contents, so all used_ vertices are sent, reused ones
        // included. 1000 vertices make room for 1250.
        glBufferData(GL_ARRAY_BUFFER, bytes(bufferVertices_), nullptr, GL_DYNAMIC_DRAW);
        glBufferSubData(GL_ARRAY_BUFFER, 0, bytes(used_), vertices_.data());
        uploadedLastFrame_ = used_;
        return;
    }
    uploadedLastFrame_ = 0;
    // Ranges missing from written_ were reused, and the buffer still holds them from last frame.
    for (const auto& [from, to] : written_) {
        glBufferSubData(GL_ARRAY_BUFFER, bytes(from), bytes(to - from), vertices_.data() + from);
        uploadedLastFrame_ += to - from;
    }
}

void UiBatcher::end() {
    // The open batch gets its count here; without this it would stay 0 and the loop would skip it.
    close();
    ENGINE_ASSERT(clip_.empty(), "a UI clip was pushed and not popped this frame; pair pushClip with popClip");
    ENGINE_ASSERT(alpha_.size() == 1, "a UI alpha was pushed and not popped this frame; pair pushAlpha with popAlpha");
    drawCallsLastFrame_ = 0;
    verticesLastFrame_ = used_;
    uploadedLastFrame_ = 0;
    if (batchCount_ > 0 && used_ > 0) {
        glViewport(0, 0, width_, height_);
        // Without a depth test, the order of the batches alone decides what covers what.
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        // Straight alpha for colour; the framebuffer's own alpha accumulates coverage.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glBindVertexArray(vao_);
        upload();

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
            // A batch of flat shapes only samples nothing; white keeps the texture complete.
            const unsigned bound = b.texture != 0 ? b.texture : whiteTexture_;
            if (!known || b.clip != scissor) applyScissor(b.clip);
            if (!known || b.additive != additive) {
                // Adds the source to what is there and leaves the framebuffer's alpha alone:
                // colour 0.5 at alpha 0.5 over 0.4 gives 0.65.
                if (b.additive) glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
                else glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            }
            if (b.program) {
                b.program->use();
                b.program->set("uScreen", screen);
                b.program->set("uTexture", 0);
                // Runs here, not when the shape was queued, so whatever the callback refers to
                // must live until end(), as must the program itself.
                if (b.setUniforms) b.setUniforms(*b.program);
                plainInUse = false;
                // The uniforms may bind textures on other units; unit 0 is set again below.
                glActiveTexture(GL_TEXTURE0);
                // The callback may have changed the binding on unit 0 as well, so this forces the
                // bind below.
                known = false;
            } else if (!plainInUse) {
                program_.use();
                plainInUse = true;
            }
            if (!known || bound != texture) glBindTexture(GL_TEXTURE_2D, bound);
            glDrawArrays(GL_TRIANGLES, static_cast<GLint>(b.first), static_cast<GLsizei>(b.count));
            ++drawCallsLastFrame_;
            // After a program batch the state is not tracked: the next batch sets it all again.
            known = b.program == nullptr;
            texture = bound;
            scissor = b.clip;
            additive = b.additive;
        }
        if (!plainInUse) program_.use();
        if (additive) glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }
    // The buffer now holds [0, used_) of vertices_, which next frame's placements refer to.
    uploadedFrame_ = frame_;
    // A scissor left on would also limit later glClear calls.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

void UiBatcher::pushClip(const RectF& rect) {
    // Each entry is already cut by those under it, so the top one is the whole clip and a pop
    // restores the outer one. In x, 50..150 inside 0..100 gives 50..100.
    clip_.push_back(clip_.empty() ? rect : RectF::intersect(clip_.back(), rect));
}

void UiBatcher::popClip() {
    ENGINE_ASSERT(!clip_.empty(), "popClip without a pushClip");
    if (!clip_.empty()) clip_.pop_back();
}

// Nested alphas multiply: 0.5 within 0.5 gives 0.25. The clamp keeps an inner alpha from making
// its content more opaque than the outer one allows.
void UiBatcher::pushAlpha(float alpha) { alpha_.push_back(alpha_.back() * std::clamp(alpha, 0.0f, 1.0f)); }

void UiBatcher::popAlpha() {
    ENGINE_ASSERT(alpha_.size() > 1, "popAlpha without a pushAlpha");
    // Keeps the bottom entry even if an unpaired call gets past the assert.
    if (alpha_.size() > 1) alpha_.pop_back();
}

// Ends the open batch, whose count is however far used_ has moved since it began. Program batches
// are never open, so they pass through untouched.
void UiBatcher::close() {
    if (!open_) return;
    open_ = false;
    Batch& b = batches_[batchCount_ - 1];
    b.count = used_ - b.first;
    if (b.count == 0) --batchCount_;  // nothing was appended after all
}

// Makes sure the last batch suits the next vertices, extending the open one or starting another.
// False means nothing would show, and the caller must then append nothing. An id of 0 stands for
// flat colour.
bool UiBatcher::batchFor(unsigned id, bool additive) {
    const std::optional<RectF> clip = currentClip();
    if (clip && clip->empty()) return false;
    if (alpha_.back() <= 0.0f) return false;
    if (open_) {
        Batch& b = batches_[batchCount_ - 1];
        if (clip == b.clip && additive == b.additive) {
            // Flat shapes fit under any texture because their marked coordinates make the shader
            // ignore it. Flat, texture 7, flat make one batch with texture 7; texture 9 then
            // starts a second.
            if (id == 0 || id == b.texture) return true;
            if (b.texture == 0) {  // everything queued is flat colour: it draws the same under any texture
                b.texture = id;
                return true;
            }
        }
    }
    // Must come before the next slot is taken, as it sets the old batch's count from used_ and may
    // give an empty batch's slot back.
    close();
    if (batchCount_ == batches_.size()) batches_.emplace_back();
    Batch& b = batches_[batchCount_++];
    b.first = used_;
    b.count = 0;
    b.texture = id;
    b.clip = clip;
    b.additive = additive;
    // Slots are reused between frames, so a program from an earlier use has to be cleared.
    b.program = nullptr;
    b.setUniforms = nullptr;
    open_ = true;
    return true;
}

// Appends vertices at used_ for the batch already chosen and returns where they went. The contents
// of `data` are not compared with `kept`, so a caller may pass `kept` only while its vertices are
// unchanged. It matches just the last uploaded frame, so the returned Placement has to replace the
// old one every frame.
UiBatcher::Placement UiBatcher::place(const BatchVertex* data, std::size_t count, unsigned id, bool flat,
                                      const Placement* kept) {
    const float alpha = alpha_.back();
    Placement p{frame_, used_, count, alpha, id};
    // Last frame's vertices for this shape lie right here, as they were drawn: nothing to do.
    if (kept && kept->frame != 0 && kept->frame == uploadedFrame_ && kept->first == used_ && kept->count == count &&
        kept->alpha == alpha && kept->texture == id) {
        // The batch still covers these vertices because used_ moves on; only the copy and the
        // upload are saved.
        used_ += count;
        return p;
    }
    // At least doubles when it grows, so repeated appends stay cheap. `out` is taken afterwards
    // because resize may move the storage.
    if (vertices_.size() < used_ + count) vertices_.resize(std::max(used_ + count, vertices_.size() * 2));
    BatchVertex* out = vertices_.data() + used_;
    std::copy(data, data + count, out);
    if (flat)
        for (std::size_t i = 0; i < count; ++i) out[i].uv = Vector2(kFlatUv);
    // Only alpha is scaled, since the blending multiplies colour by alpha itself. The caller's
    // vertices stay as they were; the copy is changed.
    if (alpha < 1.0f)
        for (std::size_t i = 0; i < count; ++i) out[i].color.a *= alpha;
    // Neighbouring writes join into one upload: [0, 6) and [6, 12) become [0, 12). A reused
    // stretch between them leaves a gap and starts a new range.
    if (!written_.empty() && written_.back().second == used_) written_.back().second = used_ + count;
    else written_.emplace_back(used_, used_ + count);
    used_ += count;
    return p;
}

void UiBatcher::queueScratch(const GpuTexture* texture) {
    if (scratch_.empty()) return;
    const unsigned id = idOf(texture);
    if (!batchFor(id, false)) return;
    place(scratch_.data(), scratch_.size(), id, id == 0, nullptr);
}

void UiBatcher::drawRect(const RectF& rect, const Color& color, const GpuTexture* texture, const UvRect& uv) {
    // scratch_ is shared by the shape methods and only has to last until place() has copied it;
    // clearing keeps its memory.
    scratch_.clear();
    uigeometry::appendQuad(scratch_, rect, uv, color);
    queueScratch(texture);
}

void UiBatcher::drawSliced(const RectF& rect, const Color& color, const GpuTexture* texture, const UvRect& uv,
                           Vector2 spriteSize, SliceBorder border, float borderScale, bool fillCenter) {
    scratch_.clear();
    uigeometry::appendSliced(scratch_, rect, uv, spriteSize, border, color, borderScale, fillCenter);
    queueScratch(texture);
}

void UiBatcher::drawLinearFill(const RectF& rect, const Color& color, const GpuTexture* texture, const UvRect& uv,
                               float amount, LinearFillOrigin origin) {
    scratch_.clear();
    uigeometry::appendLinearFill(scratch_, rect, uv, amount, origin, color);
    queueScratch(texture);
}

void UiBatcher::drawRadialFill(const RectF& rect, const Color& color, const GpuTexture* texture, const UvRect& uv,
                               float amount, RadialFillOrigin origin, bool clockwise) {
    scratch_.clear();
    uigeometry::appendRadialFill(scratch_, rect, uv, amount, origin, clockwise, color);
    queueScratch(texture);
}

UiBatcher::Placement UiBatcher::drawTriangles(const std::vector<BatchVertex>& vertices, const GpuTexture* texture,
                                              bool additive, const Placement* kept) {
    if (vertices.empty()) return {};
    const unsigned id = idOf(texture);
    if (!batchFor(id, additive)) return {};
    return place(vertices.data(), vertices.size(), id, id == 0, kept);
}

// Gives the shape a batch of its own. open_ stays false, so the next shape cannot join it and
// inherit the program.
UiBatcher::Placement UiBatcher::drawWithProgram(const std::vector<BatchVertex>& vertices, const GpuTexture* texture,
                                                ShaderProgram& program, std::function<void(ShaderProgram&)> setUniforms,
                                                const Placement* kept) {
    if (vertices.empty() || !program.valid()) return {};
    const std::optional<RectF> clip = currentClip();
    if ((clip && clip->empty()) || alpha_.back() <= 0.0f) return {};
    close();
    if (batchCount_ == batches_.size()) batches_.emplace_back();
    Batch& b = batches_[batchCount_++];
    b.first = used_;
    // Set at once, because close() will not fill it in for a batch that is not open.
    b.count = vertices.size();
    // With no flat marks the shader really samples, so a shape without a texture needs the white
    // one.
    b.texture = idOf(texture) != 0 ? idOf(texture) : whiteTexture_;
    b.clip = clip;
    b.additive = false;
    b.program = &program;
    b.setUniforms = std::move(setUniforms);
    // The material's shader samples its texture as it is: no flat marks.
    return place(vertices.data(), vertices.size(), b.texture, false, kept);
}

void UiBatcher::applyScissor(const std::optional<RectF>& clip) {
    if (clip) {
        glEnable(GL_SCISSOR_TEST);
        // Whole pixels: a pixel is inside when its centre is.
        const int x0 = static_cast<int>(std::lround(clip->x));
        const int y0 = static_cast<int>(std::lround(clip->y));
        const int x1 = static_cast<int>(std::lround(clip->right()));
        const int y1 = static_cast<int>(std::lround(clip->top()));
        // glScissor raises an error for a negative size, hence the limit at 0.
        glScissor(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
}

}  // namespace engine
