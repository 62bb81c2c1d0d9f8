#pragma once
// UiBatcher: draws the 2D layer — textured and coloured triangles in framebuffer pixels, origin at
// the bottom-left — after the 3D view. Consecutive shapes with the same texture and clip rectangle
// go to the GPU in one draw call, and flat-colour shapes join a batch whose texture has a white
// block (the glyph atlas), so plain panels and their labels share draw calls; shapes drawn with a
// program of their own (UI materials) go alone.
// Clip rectangles (masks, scroll views) and group alpha (canvas
// groups) are stacks: a pushed clip is intersected with the one around it, a pushed alpha
// multiplies it. Used between begin() and end() of one frame, on the GL thread.
//
// Nothing reaches GL until end(): the shapes of the frame are queued in one vertex list, which is
// uploaded once, then drawn batch by batch, changing texture, scissor, blend and program only where
// a batch differs from the one before. So building the UI costs no driver time, and a software
// driver shades the whole layer's vertices in one go.
//
// The vertex list and its GL buffer are kept from frame to frame. A caller that hands the same
// triangles as last frame passes back the Placement it got for them: when they would land just
// where they lay last frame (nothing before them grew or shrank), they are left in place, neither
// copied nor uploaded again. end() uploads only the ranges written this frame.
//
// Flat-colour vertices are marked by a texture coordinate below kFlatUv, which the shader reads
// as white; so a flat shape joins a batch of any texture without its vertices depending on the
// batch it lands in.

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "engine/render/RenderTypes.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/GpuTexture.h"
#include "engine/render/UiGeometry.h"

namespace engine {

class UiBatcher {
public:
    // Where a shape's vertices went in a frame's vertex list, and in what state (group alpha,
    // texture). Handed back with the same vertices next frame, it lets them stay where they are.
    struct Placement {
        std::uint64_t frame = 0;  // 0: placed nowhere
        std::size_t first = 0, count = 0;
        float alpha = 1.0f;
        unsigned texture = 0;
    };
    // The texture coordinate of flat-colour vertices (either component below -1 reads white).
    static constexpr float kFlatUv = -2.0f;

    UiBatcher();
    ~UiBatcher();
    UiBatcher(const UiBatcher&) = delete;
    UiBatcher& operator=(const UiBatcher&) = delete;

    void begin(int framebufferWidth, int framebufferHeight);
    void end();  // draws what is queued and restores GL state for the next frame's 3D pass

    void pushClip(const RectF& rect);
    void popClip();
    void pushAlpha(float alpha);
    void popAlpha();
    float currentAlpha() const { return alpha_.back(); }
    // The clip in force; nothing when drawing is unclipped.
    std::optional<RectF> currentClip() const { return clip_.empty() ? std::nullopt : std::optional(clip_.back()); }

    // Shapes; a null texture draws flat colour. Colours are straight (not premultiplied) alpha.
    void drawRect(const RectF& rect, const Color& color, const GpuTexture* texture = nullptr, const UvRect& uv = {});
    void drawSliced(const RectF& rect, const Color& color, const GpuTexture* texture, const UvRect& uv,
                    Vector2 spriteSize, SliceBorder border, float borderScale = 1.0f, bool fillCenter = true);
    void drawLinearFill(const RectF& rect, const Color& color, const GpuTexture* texture, const UvRect& uv,
                        float amount, LinearFillOrigin origin);
    void drawRadialFill(const RectF& rect, const Color& color, const GpuTexture* texture, const UvRect& uv,
                        float amount, RadialFillOrigin origin, bool clockwise);
    // Triangles made elsewhere (text, particles); the group alpha is applied here. Additive ones
    // add their colour (times alpha) to what is below: glows and sparks. `kept`: what this call
    // returned last frame for exactly these vertices and texture (the caller's promise); they are
    // then reused in place when they fall at the same spot with the same alpha, else copied. The
    // result is where they are this frame (frame 0 when nothing was queued).
    Placement drawTriangles(const std::vector<BatchVertex>& vertices, const GpuTexture* texture, bool additive = false,
                            const Placement* kept = nullptr);
    // Triangles drawn at once with `program` (a UI material's shader) instead of the plain one, in
    // the clip and group alpha in force. The batcher sets the program's "uScreen" (framebuffer
    // size) and "uTexture" (unit 0, `texture` or white) and the vertex layout it shares with the
    // plain program; `setUniforms` sets the rest while the program is in use. It is kept and
    // called in end(), so it must own (capture by value) whatever it reads that may not live that
    // long; the program must live until end().
    // `kept` as for drawTriangles.
    Placement drawWithProgram(const std::vector<BatchVertex>& vertices, const GpuTexture* texture,
                              ShaderProgram& program, std::function<void(ShaderProgram&)> setUniforms,
                              const Placement* kept = nullptr);

    int drawCallsLastFrame() const { return drawCallsLastFrame_; }
    // Vertices of the last frame, and how many of them end() uploaded (the rest stayed in the GL
    // buffer from the frame before).
    std::size_t verticesLastFrame() const { return verticesLastFrame_; }
    std::size_t verticesUploadedLastFrame() const { return uploadedLastFrame_; }

private:
    // Starts a new batch when the texture or clip differ from the open one (a flat shape, `id`
    // 0, joins any). False when the clip or the group alpha hides everything.
    bool batchFor(unsigned id, bool additive);
    // Queues `count` vertices at the end of the frame's list: left in place when `kept` says they
    // lie there already, else copied from `data`, marked when `flat` and given the group alpha.
    // `id` is the texture they are drawn with, for checking `kept`.
    Placement place(const BatchVertex* data, std::size_t count, unsigned id, bool flat, const Placement* kept);
    // The shapes built here (drawRect and the like) go through `scratch_`.
    void queueScratch(const GpuTexture* texture);
    static unsigned idOf(const GpuTexture* texture) { return texture ? texture->id() : 0; }
    // Ends the open batch: later shapes start a new one.
    void close();
    void upload();
    void applyScissor(const std::optional<RectF>& clip);

    // One draw call of the frame: a run of vertices_ with the state it is drawn in. `program`
    // null: the plain program.
    struct Batch {
        std::size_t first = 0, count = 0;
        unsigned texture = 0;
        bool additive = false;
        std::optional<RectF> clip;
        ShaderProgram* program = nullptr;
        std::function<void(ShaderProgram&)> setUniforms;
    };

    ShaderProgram program_;
    unsigned vao_ = 0, vbo_ = 0;
    unsigned whiteTexture_ = 0;
    int width_ = 1, height_ = 1;
    std::vector<RectF> clip_;
    std::vector<float> alpha_{1.0f};
    // Every shape of the frame, batch after batch, in [0, used_); what lies beyond is last
    // frame's. [0, uploadedUsed_) of it is what the GL buffer holds as of frame uploadedFrame_.
    std::vector<BatchVertex> vertices_;
    std::size_t used_ = 0;
    std::vector<std::pair<std::size_t, std::size_t>> written_;  // ranges of vertices_ written this frame
    std::uint64_t frame_ = 0;
    std::uint64_t uploadedFrame_ = 0;
    std::size_t bufferVertices_ = 0;  // the GL buffer's size
    std::vector<BatchVertex> scratch_;
    std::vector<Batch> batches_;         // kept between frames, so a steady UI allocates nothing
    std::size_t batchCount_ = 0;         // batches_ in use this frame
    bool open_ = false;                  // batches_[batchCount_ - 1] takes more shapes
    int drawCallsLastFrame_ = 0;
    std::size_t verticesLastFrame_ = 0, uploadedLastFrame_ = 0;
};

}  // namespace engine
