// The Hero skill pick in a window. The test program runs itself again under xvfb-run (Mesa's
// software renderer): that run plays the shipped game from its first screen, starts Hero mode on
// the menu hub, and on fixed 1/60 s steps waits in level 1 until the three skill cards are up at
// full size, then writes the picture. The outer run checks the cards are drawn where the layout puts them, over the dimmed
// level. Skipped where xvfb-run is missing.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/FileIO.h"
#include "engine/render/ImageFile.h"
#include "engine/scene/Object.h"
#include "game/battle/hero/HeroScreen.h"
#include "game/core/save/SaveManangr.h"
#include "tests/support/WindowedRun.h"

namespace {

// The inner run: the first screen (the save at level 12, where Hero mode is open in chapter 1),
// on the menu hub a tap on the mode carousel's left arrow (Hero to the middle) and one on the
// battle button, then level 1's pick at full size for a few frames.
int playIntoThePick(const std::string& shotPath) {
    const auto root = std::filesystem::path(shotPath).parent_path();
    // 1500 frames is a bound: the run ends once the cards are up.
    vortane::test::WindowedGame game = vortane::test::windowedGame(
        shotPath, 1500,
        "wait 2.5\npointer down 327 223\nwait 0.05\npointer up 327 223\nwait 0.5\n"
        "pointer down 640 140\nwait 0.05\npointer up 640 140\nwait 60\n");
    int framesUp = 0;
    bool saveSet = false;
    game.options.afterFrame = [&](engine::Application& app) {
        if (SaveManangr* store = SaveManangr::Get(); store && !saveSet) {
            store->PlayerInfo().wave = 12;
            saveSet = true;
        }
        const HeroScreen* hero = HeroScreen::instance;
        if (!hero || !hero->pickOpen()) return;
        const engine::Object* panel = hero->skillButonConObj.get();
        if (!panel || panel->transform().localScale().x < 1.0f) return;
        if (++framesUp < 5) return;
        std::ofstream(root / "cards.txt") << hero->offered.size() << '\n';
        app.quit();
    };
    const int code = game.run();
    return framesUp >= 5 ? code : 3;
}

bool near(engine::RgbaPixel p, int r, int g, int b, int tolerance) {
    return std::abs(p.r - r) <= tolerance && std::abs(p.g - g) <= tolerance && std::abs(p.b - b) <= tolerance;
}

TEST(HeroPickScreenshot, TheThreeSkillCardsAreDrawnOverTheDimmedLevel) {
    const vortane::test::WindowedTest run = vortane::test::windowedTest("hero-pick", playIntoThePick);
    if (!run) return;
    const std::string& dir = run.dir;
    const auto& image = run.image;
    ASSERT_EQ(image->width, 1280);
    ASSERT_EQ(image->height, 720);
    EXPECT_EQ(engine::fileio::readAll(dir + "/cards.txt").value_or(""), "3\n");

    // Each card (300 x 360, centres 340 apart at y 300 from the bottom) shows its dark face, its
    // icon (far from the face's colour) in the upper half and its light text in the lower half.
    for (int card = 0; card < 3; ++card) {
        SCOPED_TRACE("card " + std::to_string(card));
        const int cx = 640 + (card - 1) * 340, cy = 300;
        int face = 0, icon = 0, light = 0;
        for (int y = cy - 170; y <= cy + 170; y += 2)
            for (int x = cx - 140; x <= cx + 140; x += 2) {
                const engine::RgbaPixel p = image->atFromBottom(x, y);
                if (near(p, 0x1F, 0x28, 0x33, 14)) ++face;
                if (y > cy + 20 && !near(p, 0x1F, 0x28, 0x33, 40)) ++icon;
                if (y < cy - 40 && p.r > 200 && p.g > 200 && p.b > 200) ++light;
            }
        EXPECT_GT(face, 8000) << "the card's face";
        EXPECT_GT(icon, 1500) << "the skill's icon";
        EXPECT_GT(light, 20) << "the skill's description";
    }
    // Between the cards the level shows through the half-black dim: darker than the sky's grey-blue.
    const engine::RgbaPixel between = image->atFromBottom(470, 600);
    EXPECT_LT(between.r + between.g + between.b, 3 * 110);
}

}  // namespace
