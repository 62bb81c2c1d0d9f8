/*
 * Picks one font file at construction and serves character widths, line measures and glyph
 * pictures from it at whatever pixel size is asked. The measuring and drawing methods go through
 * face(), which maps a size to an opened font and its stored metrics. When no file opened, or one
 * size failed, they answer with a plain fallback (zero advance, the size itself as height, an
 * empty picture), so callers need no error path. provides() works apart from this, on the probe
 * font kept from construction.
 */
#include "engine/render/FontLibrary.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <cstring>

#include "engine/core/Log.h"

namespace engine {

std::vector<std::string> FontLibrary::defaultCandidates() {
    return {"/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
            "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"};
}

FontLibrary::FontLibrary(std::vector<std::string> candidates) {
    // When this fails the constructor leaves path_ empty and ttfStarted_ false, so face() returns
    // null from then on and the destructor does not call TTF_Quit.
    if (TTF_Init() != 0) {
        log::error(log::concat("text cannot be drawn: SDL_ttf failed to start (", TTF_GetError(), ")"));
        return;
    }
    ttfStarted_ = true;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        // Opens the first face of the file, since a .ttc can hold several. The probe stays open
        // afterwards because whether a glyph exists does not depend on the size.
        TTF_Font* probe = TTF_OpenFontIndex(candidates[i].c_str(), 32, 0);
        if (probe == nullptr) {
            log::warning(log::concat("font ", candidates[i], " could not be opened (", TTF_GetError(), ")"));
            continue;
        }
        path_ = candidates[i];
        probe_ = probe;
        if (i > 0) log::warning(log::concat("using fallback font ", path_, "; Chinese text may not show"));
        break;
    }
    if (path_.empty()) log::error("no usable font found: texts are not drawn");
}

FontLibrary::~FontLibrary() {
    // The fonts have to be closed before TTF_Quit shuts the library down. A size that failed to
    // open still has an entry here, with a null font.
    for (auto& [size, face] : faces_)
        if (face->font) TTF_CloseFont(face->font);
    if (probe_) TTF_CloseFont(probe_);
    if (ttfStarted_) TTF_Quit();
}

FontLibrary::Face* FontLibrary::face(int size) {
    if (path_.empty()) return nullptr;
    // Clamping comes before the lookup so that out-of-range sizes share one entry: 0 and -5 both
    // use size 1, and 900 uses size 512.
    size = std::clamp(size, 1, 512);
    // The raw pointer stays valid when the map rehashes, because each Face sits behind its own
    // unique_ptr and entries are not erased while the library lives.
    if (lastFace_ && size == lastSize_) return lastFace_;
    auto found = faces_.find(size);
    if (found == faces_.end()) {
        auto made = std::make_unique<Face>();
        made->font = TTF_OpenFontIndex(path_.c_str(), size, faceIndex_);
        // The entry is stored even when opening fails, so a bad size is tried and logged once
        // rather than on each character asked.
        if (made->font == nullptr) {
            log::warning(log::concat("font ", path_, " at size ", size, " failed: ", TTF_GetError()));
        } else {
            made->ascent = static_cast<float>(TTF_FontAscent(made->font));
            made->lineHeight = static_cast<float>(TTF_FontLineSkip(made->font));
        }
        // NaN marks a width not asked yet; zero cannot, because it is a real answer for characters
        // that take no room.
        made->asciiAdvance.fill(std::numeric_limits<float>::quiet_NaN());
        found = faces_.emplace(size, std::move(made)).first;
    }
    lastSize_ = size;
    lastFace_ = found->second.get();
    return lastFace_;
}

TTF_Font* FontLibrary::font(int size) {
    Face* f = face(size);
    return f ? f->font : nullptr;
}

bool FontLibrary::provides(char32_t codepoint) const {
    return probe_ != nullptr && TTF_GlyphIsProvided32(probe_, static_cast<Uint32>(codepoint)) != 0;
}

float FontLibrary::advance(char32_t codepoint, int size) {
    Face* f = face(size);
    if (f == nullptr || f->font == nullptr) return 0.0f;
    float* kept = nullptr;
    if (codepoint < f->asciiAdvance.size()) {
        kept = &f->asciiAdvance[codepoint];
        if (!std::isnan(*kept)) return *kept;
    } else if (auto it = f->otherAdvance.find(codepoint); it != f->otherAdvance.end()) {
        return it->second;
    }
    int minx = 0, maxx = 0, miny = 0, maxy = 0, adv = 0;
    // A failed query is kept as 0 like a measured width, so the character takes no space and
    // SDL_ttf is not asked about it again at this size.
    const float answer =
        TTF_GlyphMetrics32(f->font, static_cast<Uint32>(codepoint), &minx, &maxx, &miny, &maxy, &adv) != 0
            ? 0.0f
            : static_cast<float>(adv);
    if (kept) *kept = answer;
    else f->otherAdvance.emplace(codepoint, answer);
    return answer;
}

float FontLibrary::ascent(int size) {
    const Face* f = face(size);
    return f && f->font ? f->ascent : static_cast<float>(size);
}

float FontLibrary::lineHeight(int size) {
    const Face* f = face(size);
    return f && f->font ? f->lineHeight : static_cast<float>(size);
}

FontLibrary::GlyphBitmap FontLibrary::renderGlyph(char32_t codepoint, int size) {
    GlyphBitmap glyph;
    TTF_Font* f = font(size);
    if (f == nullptr) return glyph;
    SDL_Surface* rendered = TTF_RenderGlyph32_Blended(f, static_cast<Uint32>(codepoint), SDL_Color{255, 255, 255, 255});
    if (rendered == nullptr) return glyph;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    if (rgba == nullptr) return glyph;
    // The surface spans the font's whole height with its top at the ascent line; it starts left of
    // the pen only when the glyph reaches left of it.
    int minx = 0, maxx = 0, miny = 0, maxy = 0, adv = 0;
    TTF_GlyphMetrics32(f, static_cast<Uint32>(codepoint), &minx, &maxx, &miny, &maxy, &adv);
    // A minx of -2 gives -2, so the picture starts two pixels left of the pen. A minx of 3 gives
    // 0, because the surface already includes that gap.
    glyph.offsetX = std::min(0, minx);
    glyph.offsetY = TTF_FontAscent(f);
    glyph.image.width = rgba->w;
    glyph.image.height = rgba->h;
    glyph.image.pixels.resize(static_cast<std::size_t>(rgba->w) * static_cast<std::size_t>(rgba->h) * 4);
    SDL_LockSurface(rgba);
    // SDL may pad its rows, so pitch can exceed width * 4. Copying row by row drops the padding
    // and leaves the pixels tightly packed.
    const std::size_t rowBytes = static_cast<std::size_t>(rgba->w) * 4;
    for (int y = 0; y < rgba->h; ++y) {
        std::memcpy(glyph.image.pixels.data() + static_cast<std::size_t>(y) * rowBytes,
                    static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::size_t>(y) * static_cast<std::size_t>(rgba->pitch),
                    rowBytes);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return glyph;
}

}  // namespace engine
