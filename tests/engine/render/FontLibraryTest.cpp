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
