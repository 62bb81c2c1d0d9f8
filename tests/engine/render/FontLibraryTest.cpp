#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/render/FontLibrary.h"

namespace {

TEST(FontLibrary, DefaultFontCoversEnglishAndChinese) {
    engine::FontLibrary fonts;
    ASSERT_TRUE(fonts.valid());
    if (fonts.path().find("wqy") == std::string::npos) GTEST_SKIP() << "WenQuanYi Micro Hei missing; scripts/setup installs it";
    for (char32_t c : {U'A', U'z', U'7', U'僵', U'尸', U'金', U'币', U'！'}) {
        EXPECT_TRUE(fonts.provides(c)) << "U+" << std::hex << static_cast<unsigned>(c);
    }
    EXPECT_GT(fonts.advance(U'僵', 24), fonts.advance(U'i', 24));
    const auto glyph = fonts.renderGlyph(U'僵', 32);
    ASSERT_GT(glyph.image.width, 0);
    int ink = 0;
    for (std::size_t i = 3; i < glyph.image.pixels.size(); i += 4) ink += glyph.image.pixels[i] > 128;
    EXPECT_GT(ink, 50);
}

// Metrics are kept per size: after a text's size changes, what it is asked at the new size is
// that size's answer (a fresh library's), never the one kept for the old size, whichever order
// the sizes and characters come in; each size is opened once.
TEST(FontLibrary, KeptMetricsAreThoseOfTheSizeAsked) {
    engine::FontLibrary kept;
    ASSERT_TRUE(kept.valid());
    const char32_t characters[] = {U'1', U'W', U'i', U' ', U'僵', U'！'};
    const int sizes[] = {20, 40, 20, 13, 40, 600};  // 600 is clamped to the largest size
    for (int round = 0; round < 2; ++round)
        for (int size : sizes) {
            engine::FontLibrary fresh;
            for (char32_t c : characters)
                EXPECT_EQ(kept.advance(c, size), fresh.advance(c, size)) << "U+" << std::hex << static_cast<unsigned>(c)
                                                                         << std::dec << " at " << size;
            EXPECT_EQ(kept.ascent(size), fresh.ascent(size)) << size;
            EXPECT_EQ(kept.lineHeight(size), fresh.lineHeight(size)) << size;
        }
    EXPECT_GT(kept.advance(U'W', 40), kept.advance(U'W', 20));
    EXPECT_EQ(kept.openSizes(), 4u);  // 20, 40, 13 and the clamped 512
}

TEST(FontLibrary, FallsBackToTheNextCandidateAndSurvivesNone) {
    engine::LogCapture log;
    engine::FontLibrary fallback({"/nonexistent/font.ttf", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"});
    EXPECT_TRUE(fallback.valid());
    EXPECT_TRUE(log.contains("fallback font"));

    engine::FontLibrary none({"/nonexistent/font.ttf"});
    EXPECT_FALSE(none.valid());
    EXPECT_EQ(none.advance(U'A', 24), 0.0f);
    EXPECT_EQ(none.renderGlyph(U'A', 24).image.width, 0);
    EXPECT_GT(log.errorCount(), 0);
}

}  // namespace
