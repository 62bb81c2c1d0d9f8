#pragma once
// FontLibrary: the UI font through SDL2_ttf, opened once per pixel size on first use. The font is
// the first of the candidate files that opens: WenQuanYi Micro Hei (Latin and Chinese) by default,
// DejaVu Sans when it is missing (Latin only: Chinese then draws as empty boxes; a warning says so).
// Also answers glyph metrics for the text layout, each asked of SDL_ttf once per size and kept:
// the layout of a text that changes every frame (a damage number, a countdown) asks the advance of
// every character of it every frame, and SDL_ttf answers that by loading the glyph again.

#include <array>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/ImageFile.h"
#include "engine/render/TextLayout.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

class FontLibrary final : public GlyphMetrics {
public:
    // The files tried in order when none is given.
    static std::vector<std::string> defaultCandidates();

    explicit FontLibrary(std::vector<std::string> candidates = defaultCandidates());
    ~FontLibrary() override;
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    bool valid() const { return !path_.empty(); }
    const std::string& path() const { return path_; }  // the file in use, empty when none opened
    bool provides(char32_t codepoint) const;           // the font has a real glyph for it

    float advance(char32_t codepoint, int size) override;
    float ascent(int size) override;
    float lineHeight(int size) override;

    // A glyph's picture: white with coverage in alpha, rows from the top, with where its top-left
    // corner sits relative to the pen on the baseline (x right, y up). Empty for blank glyphs.
    struct GlyphBitmap {
        RgbaImage image;
        int offsetX = 0;
        int offsetY = 0;
    };
    GlyphBitmap renderGlyph(char32_t codepoint, int size);

    // How many sizes are open (for tests: each is opened once).
    std::size_t openSizes() const { return faces_.size(); }

private:
    // One pixel size: the font at it and the metrics asked so far.
    struct Face {
        TTF_Font* font = nullptr;  // null when the size failed to open
        float ascent = 0.0f;
        float lineHeight = 0.0f;
        std::array<float, 128> asciiAdvance;  // NaN until asked
        std::unordered_map<char32_t, float> otherAdvance;
    };
    // Null only when no font file opened.
    Face* face(int size);
    TTF_Font* font(int size);

    std::string path_;
    long faceIndex_ = 0;
    std::unordered_map<int, std::unique_ptr<Face>> faces_;
    // The last size asked: a text asks its characters one after another at one size.
    int lastSize_ = 0;
    Face* lastFace_ = nullptr;
    TTF_Font* probe_ = nullptr;  // a mid-size face for provides()
    bool ttfStarted_ = false;    // SDL_ttf counts starts; we stop only what we started
};

}  // namespace engine
