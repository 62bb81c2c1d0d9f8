// The gun try-out offer in a window, over the level it was offered in. The test program runs
// itself again under xvfb-run (Mesa's software renderer): that run plays the shipped game from its
// first screen on fixed 1/60 s steps with a save past level 3 whose last normal battle was lost,
// so starting the level offers a gun; it keeps the offer up two thirds of a second (the sparks
// behind the gun spread) and writes the picture with the places of the offer's widgets. The outer
// run checks the picture there. Skipped where xvfb-run is missing.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/render/ImageFile.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/battle/popups/UiWeaponTryOut.h"
#include "game/core/GameMananger.h"
#include "tests/support/WindowedRun.h"

namespace {

constexpr int kOfferFrames = 40;

// The inner run: the first screen, a tap on the hub's battle button, the level and its offer.
int playIntoTheOffer(const std::string& shotPath) {
    const auto root = std::filesystem::path(shotPath).parent_path();
    std::filesystem::create_directories(root / "data");
    // A plain-text save (the store reads a save that does not decipher as JSON) at level 5.
    std::ofstream(root / "data/XqData") << R"({"wave": 5})";
    // 1500 frames is a bound: the run ends once the offer has been up long enough.
    vortane::test::WindowedGame game = vortane::test::windowedGame(
        shotPath, 1500, "wait 2.5\npointer down 640 140\nwait 0.05\npointer up 640 140\nwait 60\n");
    int offerFrames = -1;
    game.options.afterFrame = [&](engine::Application& app) {
        engine::World& world = app.world();
        // The previous normal battle was lost: the next one starts with the offer.
        if (world.activeScene().name() == "StartScene" && GameMananger::Instance)
            GameMananger::Instance->_TrialWeapon_GameFail = false;
        const UiWeaponTryOut* offer = world.findObjectOfType<UiWeaponTryOut>();
        if (!offer || !offer->object().activeInHierarchy()) return;
        if (++offerFrames < kOfferFrames) return;
        std::ofstream out(root / "widgets.txt");
        using vortane::test::writeRect;
        const engine::Image* icon = offer->_icon.get();
        const engine::Transform* frame = icon ? icon->transform().parent() : nullptr;
        const engine::Transform* card = frame ? frame->parent() : nullptr;
        writeRect(out, "card", card ? &card->object() : nullptr);
        writeRect(out, "frame", frame ? &frame->object() : nullptr);
        writeRect(out, "icon", icon);
        writeRect(out, "name", offer->_name.get());
        writeRect(out, "damage", offer->_damage_text.get());
        writeRect(out, "bullets", offer->_bulletcount_text.get());
        writeRect(out, "get", offer->_getBtton.get());
        writeRect(out, "getText", offer->_button_text.get());
        writeRect(out, "fire", offer->_houyanImage.get());
        for (const auto* text : {offer->_name.get(), offer->_damage_text.get(), offer->_bulletcount_text.get(),
                                 offer->_button_text.get()})
            out << "text " << (text ? text->text() : "") << '\n';
        const engine::ParticleSystem* sparks = offer->_par.get();
        out << "sparks " << (sparks && sparks->isPlaying() ? sparks->particleCount() : -1) << '\n';
        out << "scale " << world.time().timeScale << '\n';
        app.quit();
    };
    const int code = game.run();
    return offerFrames >= kOfferFrames ? code : 3;
}

using Box = engine::UiRect;
using vortane::test::countIn;

Box grown(const Box& b, float by) { return {b.x - by, b.y - by, b.width + 2 * by, b.height + 2 * by}; }

// The card's dark blue-grey face over the dimmed level.
bool face(engine::RgbaPixel p) {
    return std::abs(p.r - 0x1C) < 16 && std::abs(p.g - 0x25) < 16 && std::abs(p.b - 0x30) < 16;
}
bool green(engine::RgbaPixel p) { return p.g > 140 && p.r < 90 && p.b < 110; }
bool white(engine::RgbaPixel p) { return p.r > 220 && p.g > 220 && p.b > 220; }
bool amber(engine::RgbaPixel p) { return p.r > 190 && p.g > 130 && p.g < 190 && p.b < 90; }
// The sparks' light yellow, brighter in green than the amber texts.
bool spark(engine::RgbaPixel p) { return p.r > 200 && p.g > 180 && p.b < 140 && p.r > p.b + 80; }
// Anything that is neither the card's face nor the icon frame's faint light over it: the gun.
bool drawn(engine::RgbaPixel p) { return p.r + p.g + p.b > 3 * 0x50; }

TEST(UiWeaponTryOutScreenshot, TheOfferShowsTheGunItsStatsAndTheFreeButtonWithSparksBehindTheGun) {
    const vortane::test::WindowedTest run = vortane::test::windowedTest("try-out", playIntoTheOffer);
    if (!run) return;
    const std::string& dir = run.dir;
    const engine::RgbaImage& image = *run.image;
    ASSERT_EQ(image.width, 1280);
    ASSERT_EQ(image.height, 720);

    const vortane::test::Notes notes = vortane::test::readNotes(dir + "/widgets.txt");
    EXPECT_EQ(notes.value("scale"), "0") << "the level waits under the offer";
    for (const char* name : {"card", "frame", "icon", "name", "damage", "bullets", "get", "getText", "fire"})
        ASSERT_TRUE(notes.rects.contains(name)) << name << "\n" << run.log;
    const auto texts = notes.values("text");
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_FALSE(texts[0].empty()) << "the gun's name";
    EXPECT_NE(texts[1], "0") << "the gun's damage at level 50";
    EXPECT_NE(texts[2], "0") << "the gun's clip";
    EXPECT_EQ(texts[3], "FREE");
    EXPECT_GT(std::stoi(notes.value("sparks")), 10) << "the sparks play while the game is paused";

    const Box card = notes.rects.at("card"), frame = notes.rects.at("frame"), icon = notes.rects.at("icon");
    EXPECT_GT(countIn(image, card, face), static_cast<int>(card.width * card.height * 0.5f)) << "the card";
    EXPECT_GT(countIn(image, icon, drawn), static_cast<int>(icon.width * icon.height * 0.15f)) << "the gun's icon";
    EXPECT_GT(countIn(image, notes.rects.at("name"), white), 100) << "the gun's name";
    EXPECT_GT(countIn(image, notes.rects.at("damage"), amber), 60) << "the damage";
    EXPECT_GT(countIn(image, notes.rects.at("bullets"), amber), 60) << "the clip";
    const Box get = notes.rects.at("get");
    EXPECT_GT(countIn(image, get, green), static_cast<int>(get.width * get.height * 0.5f)) << "the FREE button";
    EXPECT_GT(countIn(image, notes.rects.at("getText"), white), 100) << "its caption";
    // The sparks fly out from behind the gun: around the icon frame, not on the rest of the card
    // (the muzzle-fire picture there is drawn in the sparks' yellow, so it is left out).
    const Box around = grown(frame, 60.0f);
    const int sparksAround = countIn(image, around, spark);
    EXPECT_GT(sparksAround, 200) << "sparks around the gun";
    const int away = countIn(image, card, spark) - sparksAround - countIn(image, notes.rects.at("fire"), spark);
    EXPECT_LT(away, sparksAround / 4) << "sparks away from the gun";
    // The texts and the button stand clear of one another.
    const auto apart = [](const Box& a, const Box& b) {
        return a.xMax() <= b.x || b.xMax() <= a.x || a.yMax() <= b.y || b.yMax() <= a.y;
    };
    EXPECT_TRUE(apart(notes.rects.at("name"), frame)) << "the name under the icon";
    EXPECT_TRUE(apart(notes.rects.at("damage"), notes.rects.at("bullets")));
    EXPECT_TRUE(apart(get, frame) && apart(get, notes.rects.at("name"))) << "the button below the gun";
}

}  // namespace
