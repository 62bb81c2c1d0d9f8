// Level 1 in a window with an enemy under fire: its hit-point bar over it, damage numbers from
// hits on it, and a head-shot medal whose glow has had time to outlast it. The test program runs
// itself again under xvfb-run (Mesa's software renderer): that run starts the shipped game on
// fixed 1/60 s steps, taps the hub's battle button, and once an enemy of the first wave is in view shows what hits
// on it show (the medal first, the bar and four numbers 1.05 s later), then writes the picture
// 0.3 s after that, with the rectangles of the bar, the numbers and the hit marker in its notes.
// The outer run checks that no number covers the bar or the hit marker, that the numbers show,
// and that no pale disc is left where the medal was (its glow goes with it). Skipped where
// xvfb-run is missing.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/scene/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/visual/Camera.h"
#include "game/battle/enemies/NpcBasic.h"
#include "game/battle/gun/PlayerCon.h"
#include "game/battle/screen/TextMove.h"
#include "game/battle/screen/UICon.h"
#include "game/battle/waves/Wave.h"
#include "game/battle/waves/WaveMnanger.h"
#include "tests/support/WindowedRun.h"

namespace {

// The first live enemy of the level whose feet and head are on screen.
NpcBasic* enemyInView(engine::World& world) {
    engine::Camera* camera = engine::Camera::main(world);
    if (!camera || !WaveMnanger::_instance) return nullptr;
    for (const auto& [id, wave] : WaveMnanger::_instance->waves) {
        if (!wave.get()) continue;
        for (const auto& h : wave.get()->npcBasics) {
            NpcBasic* npc = h.get();
            if (!npc || !npc->object().activeInHierarchy() || npc->hp <= 0.0f) continue;
            const engine::Vector3 feet = camera->worldToScreenPoint(npc->transform().position());
            const engine::Vector3 head = camera->worldToScreenPoint(npc->transform().position() + engine::Vector3(0, 1.8f, 0));
            if (feet.z > 0.0f && feet.x > 200 && feet.x < 1080 && feet.y > 40 && head.y < 600) return npc;
        }
    }
    return nullptr;
}

int hitAnEnemy(const std::string& shotPath) {
    const auto root = std::filesystem::path(shotPath).parent_path();
    vortane::test::WindowedGame game = vortane::test::windowedGame(
        shotPath, 60 * 50, "wait 2.5\npointer down 640 140\nwait 0.05\npointer up 640 140\nwait 60\n");
    int shownAt = -1, frame = 0, turns = 0;
    bool centred = false;
    engine::Handle<NpcBasic> target;
    game.options.afterFrame = [&](engine::Application& app) {
        engine::World& world = app.world();
        UICon* screen = UICon::instance;
        if (!screen || !screen->listening()) return;
        ++frame;
        if (shownAt < 0) {
            if (!target.get()) target = frame > 60 ? enemyInView(world) : nullptr;
            NpcBasic* npc = target.get();
            PlayerCon* con = PlayerCon::_instance;
            engine::Camera* camera = engine::Camera::main(world);
            if (!npc || !con || !camera) return;
            // Turn until the enemy's chest is under the aim, as a player shooting it would.
            const engine::Vector3 chest =
                camera->worldToScreenPoint(npc->transform().position() + engine::Vector3(0.0f, 1.2f, 0.0f));
            const float dx = chest.x - 640.0f, dy = chest.y - 360.0f;
            if ((std::abs(dx) > 4.0f || std::abs(dy) > 4.0f) && ++turns < 240) {
                con->Swip(dx * 0.04f, dy * 0.04f);
                return;
            }
            centred = std::abs(dx) <= 4.0f && std::abs(dy) <= 4.0f;
            screen->ShowKillMsg("You", "Walker", true);  // the head-shot medal with its glow
            shownAt = frame;
            return;
        }
        NpcBasic* npc = target.get();
        if (frame == shownAt + 63 && npc) {  // 1.05 s on: the medal is going
            screen->OpenHitNpcSinght();
            screen->HpShow(npc, 10.0f, false, false);
            for (int i = 0; i < 4; ++i) screen->HpMove(30.0f + 7.0f * i, npc->transform().position(), false, i == 0);
        }
        // The aim on the enemy keeps its bar up, as the aim step does every physics step.
        if (frame > shownAt + 63 && npc) screen->HpShow(npc, 10.0f, false, true);
        if (frame < shownAt + 63 + 18) return;  // 0.3 s of the numbers
        std::ofstream out(root / "notes.txt");
        vortane::test::writeRect(out, "bar", screen->HpCanvasGroup.get());
        vortane::test::writeRect(out, "marker", screen->_SightHitNpc_image.get());
        vortane::test::writeRect(out, "medal", screen->headGoldShow_Image.get());
        int n = 0;
        for (const auto& h : screen->textMoves)
            if (const TextMove* t = h.get(); t && !t->IsOpen)
                vortane::test::writeRect(out, "number" + std::to_string(n++), t);
        out << "numbers " << n << '\n' << "centred " << centred << '\n';
        if (const engine::Image* glow = screen->headGoldShow_Image.get()) out << "glow " << glow->color().a << '\n';
        app.quit();
    };
    const int code = game.run();
    return shownAt >= 0 ? code : 3;
}

bool overlap(const engine::UiRect& a, const engine::UiRect& b) {
    return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
}
bool pale(engine::RgbaPixel p) { return p.r > 215 && p.g > 215 && p.b > 215; }

TEST(BattleFeedbackScreenshot, DamageNumbersStayBesideTheBarAndTheMarkerAndNoGlowOutlastsItsMedal) {
    const vortane::test::WindowedTest run = vortane::test::windowedTest("feedback", hitAnEnemy);
    if (!run) return;
    const vortane::test::Notes notes = vortane::test::readNotes(run.dir + "/notes.txt");
    ASSERT_EQ(notes.value("numbers"), "4") << run.log;
    ASSERT_TRUE(notes.rects.count("bar"));
    // The hit marker: a cross 34 long turned 45 degrees at the centre of the screen.
    const engine::UiRect bar = notes.rects.at("bar"), marker{620, 340, 40, 40};
    for (int i = 0; i < 4; ++i) {
        const std::string name = "number" + std::to_string(i);
        ASSERT_TRUE(notes.rects.count(name)) << name;
        const engine::UiRect at = notes.rects.at(name);
        EXPECT_FALSE(overlap(at, bar)) << name << " covers the hit-point bar";
        EXPECT_FALSE(overlap(at, marker)) << name << " covers the hit marker";
        // The number is drawn: white (or the head shot's red) text, a little faded already,
        // inside its rectangle; where two numbers fall together one may hide the other.
        const int drawn = vortane::test::countIn(*run.image, at, [](engine::RgbaPixel p) {
            return (p.r > 190 && p.g > 190 && p.b > 190) || (p.r > 180 && p.g < 90 && p.b < 90);
        });
        EXPECT_GT(drawn, 20) << name << " is not drawn";
    }
    EXPECT_GT(vortane::test::countIn(*run.image, bar, [](engine::RgbaPixel p) { return p.r > 180 && p.g < 90 && p.b < 90; }), 300)
        << "the enemy's hit-point bar is drawn";
    // The medal and its glow are gone 1.35 s after the kill: nothing pale is left where they were.
    EXPECT_EQ(notes.value("glow"), "0");
    ASSERT_TRUE(notes.rects.count("medal"));
    const engine::UiRect medal = notes.rects.at("medal");
    const engine::UiRect spot{medal.x + medal.width / 2 - 40, medal.y + medal.height / 2 - 40, 80, 80};
    EXPECT_LT(vortane::test::countIn(*run.image, spot, pale), 200) << "a pale disc where the medal was";
}

}  // namespace
