// The revive offer in a window, over the first level. The test program runs itself again under
// xvfb-run (Mesa's software renderer): that run plays the shipped game from its first screen into
// the first level, lets the player's body die, keeps the offer up two and a half seconds (so the
// give-up button shows) and writes the picture with the places of the offer's widgets. The outer
// run checks the picture there. Two runs: a deadly hit on fixed 1/60 s steps, and a death as a
// player meets it, on the real clock with no driver: the body left with one hit point and an
// enemy's attack landing. Skipped where xvfb-run is missing.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "engine/render/ImageFile.h"
#include "engine/scene/World.h"
#include "game/battle/body/PlayerMove.h"
#include "game/battle/popups/UiResurgencePanel.h"
#include "tests/support/WindowedRun.h"

namespace {

constexpr int kOfferFrames = 150;  // 2.5 s of the offer on fixed steps

enum class Death { DeadlyHit, EnemyOnTheRealClock };

// The inner run: the game from its first screen, a tap on the hub's battle button, the level, then the death.
int playIntoTheOffer(const std::string& shotPath, Death death) {
    const auto root = std::filesystem::path(shotPath).parent_path();
    const bool realClock = death == Death::EnemyOnTheRealClock;
    // On the real clock the first screen's length in game seconds depends on the machine's speed:
    // the tap repeats until the level is up (on the level it lands on the aim pad).
    std::string script;
    for (int i = 0; i < (realClock ? 40 : 1); ++i) script += "wait 2.5\npointer down 640 140\nwait 0.05\npointer up 640 140\n";
    script += "wait 300\n";
    // The frame count is a bound: the run ends once the offer has been up long enough.
    vortane::test::WindowedGame game = vortane::test::windowedGame(shotPath, realClock ? 20000 : 1500, script);
    game.commandLine.fixedStep = !realClock;
    int inLevel = 0, offerFrames = -1;
    double offerSince = -1.0;
    std::ofstream trace(root / "trace.txt");
    game.options.afterFrame = [&](engine::Application& app) {
        engine::World& world = app.world();
        if (world.activeScene().name() != "Level_City" || !PlayerMove::playerMove) return;
        PlayerMove& body = *PlayerMove::playerMove;
        if (++inLevel == 60) {
            if (realClock) body.hp = 1.0f;  // the next landed attack is deadly
            else body.damage(1.0e6f);
        }
        const UiResurgencePanel* offer = world.findObjectOfType<UiResurgencePanel>();
        if (realClock && inLevel % 30 == 0)
            trace << "frame " << inLevel << " hp " << body.hp << " scale " << world.time().timeScale << " offer "
                  << (offer ? (offer->object().activeInHierarchy() ? "shown" : "hidden") : "none") << '\n';
        if (!offer || !offer->object().activeInHierarchy()) return;
        if (offerSince < 0.0) offerSince = world.time().unscaledTime;
        ++offerFrames;
        const bool longEnough = realClock ? world.time().unscaledTime - offerSince >= kOfferFrames / 60.0
                                          : offerFrames >= kOfferFrames;
        if (!longEnough) return;
        offerFrames = kOfferFrames;
        std::ofstream out(root / "widgets.txt");
        using vortane::test::writeRect;
        writeRect(out, "revive", offer->_Resurgence_Buttn.get());
        writeRect(out, "giveup", offer->giveUpShown() ? offer->_GiveUp_Buttn.get() : nullptr);
        writeRect(out, "ring", offer->_Slider.get());
        out << "count " << (offer->_Countdown_Text.get() ? offer->_Countdown_Text->text() : "") << '\n';
        out << "scale " << world.time().timeScale << '\n';
        app.quit();
    };
    const int code = game.run();
    return offerFrames >= kOfferFrames ? code : 3;
}

int playIntoTheOfferAfterADeadlyHit(const std::string& shotPath) { return playIntoTheOffer(shotPath, Death::DeadlyHit); }
int playIntoTheOfferAfterAnEnemysAttack(const std::string& shotPath) {
    return playIntoTheOffer(shotPath, Death::EnemyOnTheRealClock);
}

using Box = engine::UiRect;
using vortane::test::countIn;

bool green(engine::RgbaPixel p) { return p.g > 140 && p.r < 90 && p.b < 110; }
bool grey(engine::RgbaPixel p) { return p.r > 70 && p.r < 110 && p.g > 80 && p.g < 120 && p.b > 90 && p.b < 130; }
bool amber(engine::RgbaPixel p) { return p.r > 190 && p.g > 130 && p.g < 190 && p.b < 90; }
bool white(engine::RgbaPixel p) { return p.r > 220 && p.g > 220 && p.b > 220; }

// The offer's ring, countdown and both buttons over the frozen level, as the outer run finds them
// in the picture of a run; `count` is the countdown shown after 2.5 s.
void expectTheOffer(const vortane::test::WindowedTest& run, const std::string& expectedCount) {
    const std::string& dir = run.dir;
    const std::string& log = run.log;
    const auto& image = run.image;
    ASSERT_EQ(image->width, 1280);
    ASSERT_EQ(image->height, 720);

    const vortane::test::Notes notes = vortane::test::readNotes(dir + "/widgets.txt");
    std::map<std::string, Box> boxes = notes.rects;
    const std::string count = notes.value("count");
    const double scale = notes.value("scale").empty() ? -1.0 : std::stod(notes.value("scale"));
    EXPECT_EQ(scale, 0.0) << "the level stays frozen under the offer";
    EXPECT_EQ(count, expectedCount);
    ASSERT_TRUE(boxes.contains("revive") && boxes.contains("giveup") && boxes.contains("ring")) << log;
    const Box revive = boxes["revive"], giveUp = boxes["giveup"], ring = boxes["ring"];
    EXPECT_GT(revive.width, 200.0f) << "the revive button is readable at 1280 x 720";
    EXPECT_GT(countIn(*image, revive, green), static_cast<int>(revive.width * revive.height * 0.5f));
    EXPECT_GT(countIn(*image, revive, white), 100) << "the button's caption";
    EXPECT_GT(countIn(*image, giveUp, grey), static_cast<int>(giveUp.width * giveUp.height * 0.4f));
    EXPECT_GT(countIn(*image, giveUp, white), 50) << "the give-up caption";
    EXPECT_GT(countIn(*image, ring, amber), 1000) << "the countdown ring";
    EXPECT_GT(countIn(*image, ring, white), 100) << "the countdown number";
    EXPECT_GE(giveUp.y + giveUp.height, 0.0f);
    EXPECT_LT(giveUp.y + giveUp.height, revive.y) << "the two buttons do not overlap";
}

TEST(RevivePanelScreenshot, TheOfferShowsItsRingCountdownAndBothButtonsOverTheFrozenLevel) {
    const vortane::test::WindowedTest run = vortane::test::windowedTest("revive", playIntoTheOfferAfterADeadlyHit);
    if (!run) return;
    expectTheOffer(run, "8");
}

// No driver and no fixed steps: the death comes from an enemy's attack, frames follow the real
// clock, and the offer still comes up and stays (its countdown runs on real time).
TEST(RevivePanelScreenshot, ADeathByAnEnemyOnTheRealClockOffersTheRevive) {
    const vortane::test::WindowedTest run = vortane::test::windowedTest("revive-real", playIntoTheOfferAfterAnEnemysAttack);
    if (!run) return;
    const std::string count = vortane::test::readNotes(run.dir + "/widgets.txt").value("count");
    EXPECT_TRUE(count == "8" || count == "7") << count;  // 2.5 s of a 10 s countdown on the real clock
    expectTheOffer(run, count);
}

}  // namespace
