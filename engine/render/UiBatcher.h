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

#include <functional>
#include <optional>
#include <vector>

#include "engine/render/RenderTypes.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/UiGeometry.h"

namespace engine {

class GpuTexture;

class UiBatcher {
public:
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
    // add their colour (times alpha) to what is below: glows and sparks.
    void drawTriangles(const std::vector<BatchVertex>& vertices, const GpuTexture* texture, bool additive = false);
    // Triangles drawn at once with `program` (a UI material's shader) instead of the plain one, in
    // the clip and group alpha in force. The batcher sets the program's "uScreen" (framebuffer
    // size) and "uTexture" (unit 0, `texture` or white) and the vertex layout it shares with the
    // plain program; `setUniforms` sets the rest while the program is in use. It is kept and
    // called in end(), so it must own (capture by value) whatever it reads that may not live that
    // long; the program must live until end().
    void drawWithProgram(const std::vector<BatchVertex>& vertices, const GpuTexture* texture, ShaderProgram& program,
                         const std::function<void(ShaderProgram&)>& setUniforms);

    int drawCallsLastFrame() const { return drawCallsLastFrame_; }

private:
    // Starts a new batch when the texture or clip differ from the open one; returns where to
    // append. Null when the clip hides everything.
    std::vector<BatchVertex>* batchFor(const GpuTexture* texture, bool additive = false);
    // Applies the group alpha to the vertices appended since `from`, and points flat-colour ones
    // that joined a textured batch at its white block.
    void finish(std::size_t from);
    // Ends the open batch: later shapes start a new one.
    void close();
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
    std::vector<BatchVertex> vertices_;  // every shape of the frame, batch after batch
    std::vector<Batch> batches_;         // kept between frames, so a steady UI allocates nothing
    std::size_t batchCount_ = 0;         // batches_ in use this frame
    bool open_ = false;                  // batches_[batchCount_ - 1] takes more shapes
    std::optional<Vector2> batchWhiteUv_;  // the open batch's texture has white there
    bool flatInBatch_ = false;             // the shape being appended is flat colour in a textured batch
    int drawCallsLastFrame_ = 0;
};

}  // namespace engine
