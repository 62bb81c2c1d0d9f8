/*
 * Runs the gallery program once, loads the screenshot it wrote and checks it against the layout
 * constants the program's elements are placed by. Flat-coloured elements are checked at single
 * points, while text and the 3D view, whose exact pixels can vary, are checked by counting pixels
 * of a fitting colour. The run, the load and the image size are asserted first, because the later
 * checks read pixels at layout coordinates.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/render/ImageFile.h"
#include "engine/render/gallery/GalleryLayout.h"
#include "tests/engine/render/GalleryRun.h"
#include "tests/engine/render/PixelChecks.h"

namespace {

namespace g = engine::gallery;
using engine::RgbaImage;
using engine::RgbaPixel;

using vortane::test::describe;
using vortane::test::near;
using vortane::test::toPixel;

// Counts the pixels in `rect`, measured from the bottom left, that pass `test`. The right and top
// edges are excluded and fractions are cut off. The rectangle is not clipped to the image, so it
// must lie inside. `test` runs exactly once per pixel, which lets a caller gather values along the
// way.
int countIn(const RgbaImage& image, const engine::RectF& rect, const std::function<bool(RgbaPixel)>& test) {
    int count = 0;
    for (int y = static_cast<int>(rect.y); y < static_cast<int>(rect.top()); ++y) {
        for (int x = static_cast<int>(rect.x); x < static_cast<int>(rect.right()); ++x) {
            if (test(image.atFromBottom(x, y))) ++count;
        }
    }
    return count;
}

class GalleryScreenshotTest : public testing::Test {
protected:
    // Without xvfb-run the test is skipped, but a missing program is a failure, so an incomplete
    // build does not pass unnoticed.
    void SetUp() override {
        if (!vortane::test::xvfbAvailable()) GTEST_SKIP() << "xvfb-run is not installed; scripts/setup installs it";
        ASSERT_TRUE(std::filesystem::exists(VORTANE_BINARY_DIR "/render_gallery")) << "build the render_gallery target first";
    }
};

TEST_F(GalleryScreenshotTest, ScreenshotShowsEveryElementWhereTheLayoutPutsIt) {
    const std::string path = vortane::test::scratchDir() + "/gallery.png";
    // A picture left by an earlier run in this folder would otherwise be loaded as if this run had
    // written it.
    std::filesystem::remove(path);
    const auto run = vortane::test::runGallery("--frames 3 --screenshot '" + path + "'");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    auto loaded = engine::imagefile::load(path);
    ASSERT_TRUE(loaded) << run.output;
    const RgbaImage& shot = *loaded;
    ASSERT_EQ(shot.width, g::kWidth);
    ASSERT_EQ(shot.height, g::kHeight);

    // x and y are pixels from the bottom left, cut to whole numbers when the sample is read.
    struct Sample {
        const char* what;
        float x, y;
        RgbaPixel expected;
    };
    const engine::RectF& clip = g::kListClip;
    const engine::RectF& radial = g::kRadialRect;
    // Samples come in pairs around an edge where they can. The bar is read a tenth of its width to
    // either side of the fill's end, so a fill wrong by more than that fails. The list is read 5
    // pixels inside the clip and 10 outside it, where the frame must show instead of an item.
    const Sample samples[] = {
        {"sky behind the 3D scene", 20, 700, toPixel(g::kSky)},
        {"image colour", g::kImageRect.x + 20, g::kImageRect.top() - 20, g::kImageColor},
        {"list item inside the clip, top", clip.x + 5, clip.top() - 5, toPixel(g::kItemColor)},
        {"list item inside the clip, bottom", clip.x + 5, clip.y + 5, toPixel(g::kItemColor)},
        {"first item clipped above the list", clip.x + 5, clip.top() + 10, toPixel(g::kListFrameColor)},
        {"last item clipped below the list", clip.x + 5, clip.y - 10, toPixel(g::kListFrameColor)},
        {"radial fill: left half filled", radial.x + radial.width * 0.25f, radial.y + radial.height * 0.5f, toPixel(g::kRadialColor)},
        {"radial fill: right half empty", radial.x + radial.width * 0.75f, radial.y + radial.height * 0.5f, toPixel(g::kRadialBack)},
        {"radial fill: top right empty", radial.x + radial.width * 0.6f, radial.y + radial.height * 0.9f, toPixel(g::kRadialBack)},
        {"group alpha halves white over black", g::kGroupRect.x + 70, g::kGroupRect.y + 18, {128, 128, 128, 255}},
        {"bar filled part", g::kBarRect.x + g::kBarRect.width * (g::kBarFill - 0.1f), g::kBarRect.y + 7, toPixel({0.9f, 0.2f, 0.2f, 1})},
        {"bar empty part", g::kBarRect.x + g::kBarRect.width * (g::kBarFill + 0.1f), g::kBarRect.y + 7, toPixel({0.1f, 0.1f, 0.1f, 1})},
    };
    for (const Sample& s : samples) {
        const RgbaPixel got = shot.atFromBottom(static_cast<int>(s.x), static_cast<int>(s.y));
        EXPECT_TRUE(near(got, s.expected)) << s.what << " at (" << s.x << ", " << s.y << "): got " << describe(got)
                                           << ", expected " << describe(s.expected);
    }

    // Text: ink of the text's colour inside its rectangle (the panel behind is near black).
    const int englishInk = countIn(shot, g::kEnglishRect, [](RgbaPixel p) { return p.r > 200 && p.g > 200 && p.b > 200; });
    EXPECT_GT(englishInk, 300) << "English text ink missing";
    // The low limit on blue keeps white out: (255, 255, 255) passes for red and green but fails
    // p.b < 110.
    const int chineseInk = countIn(shot, g::kChineseRect, [](RgbaPixel p) { return p.r > 200 && p.g > 170 && p.b < 110; });
    EXPECT_GT(chineseInk, 600) << "Chinese text ink missing";

    // The 3D view: the red box and the blue sphere are there, and the sphere is shaded (its lit
    // side is clearly brighter than its shadow side).
    const engine::RectF scene{0, 0, 850, 720};
    EXPECT_GT(countIn(shot, scene, [](RgbaPixel p) { return p.r > 140 && p.g < 80 && p.b < 80; }), 1000) << "box missing";
    // The starting values are the wrong way round on purpose: if no blue pixel is found the
    // difference is 0 - 255, so a missing sphere fails the check as well.
    int darkest = 255, brightest = 0;
    // Called for the visit alone; the count is dropped. Blue is judged relative to red and green
    // so that shadowed pixels qualify too: (10, 20, 75) passes, since 75 > 70 and 75 > 50.
    countIn(shot, scene, [&](RgbaPixel p) {
        if (p.b > p.r + 60 && p.b > p.g + 30) {
            darkest = std::min<int>(darkest, p.b);
            brightest = std::max<int>(brightest, p.b);
            return true;
        }
        return false;
    });
    EXPECT_GT(brightest - darkest, 80) << "sphere looks flat: lighting missing";
}

}  // namespace
