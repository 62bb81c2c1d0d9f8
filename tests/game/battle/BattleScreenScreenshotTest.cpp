// Part of level 1 played with the desktop controls in a window, from an input script. The test
// program runs itself again under xvfb-run (Mesa's software renderer): that run starts the shipped
// game with `--script` on fixed 1/60 s steps, taps the menu hub's battle button, and in the level aims by a
// right-button drag, fires by holding Space and reloads with R, then writes the picture. The inner
// run notes what the battle screen showed; the outer run checks those notes and the picture: the
// 3D level with its enemies and the gun, the battle screen over it with its texts. Skipped where
// xvfb-run is missing.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/loop/Application.h"
#include "engine/render/ImageFile.h"
#include "engine/scene/World.h"
#include "engine/visual/Camera.h"
#include "game/battle/enemies/NpcBasic.h"
#include "game/battle/gun/PlayerCon.h"
#include "game/battle/screen/UICon.h"
#include "game/battle/waves/Wave.h"
#include "game/battle/waves/WaveMnanger.h"
#include "tests/support/WindowedRun.h"

namespace {

// The menu hub's battle button, then the level: the body walks to its first firing point and the first
// wave comes; a right drag turns the view, Space fires a burst, R reloads.
constexpr const char* kScript = R"(# level 1 with the desktop controls
wait 2.5
pointer down 640 140
wait 0.05
pointer up 640 140
wait 8
pointer1 down 640 300
wait 0.1
pointer1 move 670 300
wait 0.1
pointer1 move 700 300
wait 0.1
pointer1 up 700 300
wait 0.2
key down Space
wait 0.7
key up Space
wait 0.2
key down R
wait 0.05
key up R
wait 30
)";

// The inner run. Its notes, one `key value...` a line, go to notes.txt beside the picture.
int playWithTheDesktopControls(const std::string& shotPath) {
    const auto root = std::filesystem::path(shotPath).parent_path();
    // 60 * 60 frames is a bound: the run ends a little after the reload.
    vortane::test::WindowedGame game = vortane::test::windowedGame(shotPath, 60 * 60, kScript);
    std::vector<std::string> ammo;  // the ammunition text, each change
    float aimBefore = 0.0f, aimAfter = 0.0f;
    int levelFrames = 0;
    bool keyLegend = false;
    std::string enemyCounter;
    game.options.afterFrame = [&](engine::Application& app) {
        engine::World& world = app.world();
        if (world.activeScene().name() != "Level_City") return;
        const UICon* screen = UICon::instance;
        const PlayerCon* con = PlayerCon::_instance;
        if (!screen || !screen->listening() || !con) return;
        ++levelFrames;
        if (ammo.empty() || ammo.back() != screen->bulletText) ammo.push_back(screen->bulletText);
        if (!screen->tex_BulletCount || screen->tex_BulletCount.get()->text() != screen->bulletText) ammo.push_back("MISMATCH");
        if (levelFrames == 1) aimBefore = con->_Cmaear_X;
        aimAfter = con->_Cmaear_X;
        if (const engine::Object* legend = world.find("KeyLegend")) keyLegend = legend->activeInHierarchy();
        if (screen->_enemyCountText) enemyCounter = screen->_enemyCountText.get()->text();
        // Stop 1.2 s after the reload key: at 2.5 + 0.05 + 8 + 0.5 + 0.2 + 0.7 + 0.2 s, plus 1.2. (The
        // battle's random draws follow the menu's, so the picture's moment decides where the walkers
        // are: 0.6 s later the nearest one fills the view.)
        if (world.time().unscaledTime < 2.5 + 0.05 + 8 + 0.5 + 0.2 + 0.7 + 0.2 + 1.2) return;
        std::ofstream out(root / "notes.txt");
        out << "ammo";
        for (const std::string& a : ammo) out << ' ' << a;
        out << "\naim " << aimBefore << ' ' << aimAfter << "\nlegend " << keyLegend << "\ncounter " << enemyCounter << '\n';
        engine::Camera* camera = engine::Camera::main(world);
        if (camera && WaveMnanger::_instance)
            for (const auto& [id, wave] : WaveMnanger::_instance->waves) {
                if (!wave.get()) continue;
                for (const auto& h : wave.get()->npcBasics) {
                    const NpcBasic* npc = h.get();
                    if (!npc || !npc->object().activeInHierarchy()) continue;
                    const engine::Vector3 feet = camera->worldToScreenPoint(npc->transform().position());
                    const engine::Vector3 head =
                        camera->worldToScreenPoint(npc->transform().position() + engine::Vector3(0.0f, 1.8f, 0.0f));
                    if (feet.z <= 0.0f) continue;
                    out << "enemy " << feet.x << ' ' << feet.y << ' ' << head.x << ' ' << head.y << '\n';
                }
            }
        // The gun in hand: where its model's origin is drawn.
        if (camera && !con->GunPool.empty())
            for (const auto& g : con->GunPool)
                if (const engine::Object* gun = g.get(); gun && gun->activeInHierarchy()) {
                    const engine::Vector3 at = camera->worldToScreenPoint(gun->transform().position());
                    out << "gun " << at.x << ' ' << at.y << ' ' << at.z << '\n';
                }
        // Screen rectangles of the texts the picture must show.
        for (const char* name : {"Ammo", "Health", "Enemies", "FireButton", "KeyLegend"})
            vortane::test::writeRect(out, name, world.find(name));
        app.quit();
    };
    return game.run();
}

struct Notes {
    std::vector<std::string> ammo;
    float aimBefore = 0.0f, aimAfter = 0.0f;
    bool legend = false;
    std::string counter;
    struct Enemy {
        float footX, footY, headX, headY;
    };
    std::vector<Enemy> enemies;
    std::vector<engine::Vector3> guns;
    std::map<std::string, std::vector<float>> rects;  // left, bottom, right, top
};

Notes readNotes(const std::string& file) {
    const vortane::test::Notes written = vortane::test::readNotes(file);
    Notes n;
    {
        std::istringstream s(written.value("ammo"));
        for (std::string a; s >> a;) n.ammo.push_back(a);
    }
    std::istringstream(written.value("aim")) >> n.aimBefore >> n.aimAfter;
    std::istringstream(written.value("legend")) >> n.legend;
    std::istringstream(written.value("counter")) >> n.counter;
    for (const std::string& line : written.values("enemy")) {
        Notes::Enemy e{};
        std::istringstream(line) >> e.footX >> e.footY >> e.headX >> e.headY;
        n.enemies.push_back(e);
    }
    for (const std::string& line : written.values("gun")) {
        engine::Vector3 g;
        std::istringstream(line) >> g.x >> g.y >> g.z;
        n.guns.push_back(g);
    }
    for (const auto& [name, r] : written.rects) n.rects[name] = {r.x, r.y, r.xMax(), r.yMax()};
    return n;
}

// The zombies' green skin: nothing else in the city level is green.
bool skin(engine::RgbaPixel p) { return p.g > p.r + 12 && p.g > p.b + 25 && p.g > 90; }
bool nearWhite(engine::RgbaPixel p) { return p.r > 200 && p.g > 200 && p.b > 200; }

TEST(BattleScreenScreenshot, LevelOnePlayedWithTheDesktopControlsShowsTheLevelTheEnemiesTheGunAndTheBattleScreen) {
    // Inside the virtual display the body plays and writes the picture; the outer run checks it.
    const vortane::test::WindowedTest run = vortane::test::windowedTest("battle-screen", playWithTheDesktopControls);
    if (!run) return;
    const std::string& dir = run.dir;
    const auto& image = run.image;
    ASSERT_EQ(image->width, 1280);
    ASSERT_EQ(image->height, 720);
    const Notes notes = readNotes(dir + "/notes.txt");

    // The controls: the drag turned the view, Space fired (the clip went down), R refilled it.
    EXPECT_NE(notes.aimBefore, notes.aimAfter) << "the right drag did not turn the view";
    ASSERT_GE(notes.ammo.size(), 3u) << "the ammunition text never changed";
    EXPECT_EQ(std::count(notes.ammo.begin(), notes.ammo.end(), "MISMATCH"), 0) << "the text on screen lags the count";
    // From the level's first frame the clip is counted (the gun may load before the screen exists).
    const std::string full = notes.ammo[0];
    EXPECT_NE(full.find('/'), std::string::npos);
    EXPECT_NE(full, "--/--");
    const auto firstShot = std::find_if(notes.ammo.begin(), notes.ammo.end(), [&](const std::string& a) { return a != full; });
    ASSERT_NE(firstShot, notes.ammo.end());
    EXPECT_EQ(notes.ammo.back(), full) << "R did not refill the clip";
    EXPECT_TRUE(notes.legend) << "the window has a keyboard: the key legend shows";
    EXPECT_NE(notes.counter.find('/'), std::string::npos);

    // The 3D level with enemies: each enemy in view is drawn with its green skin.
    int drawn = 0;
    for (const Notes::Enemy& e : notes.enemies) {
        if (e.footX < 0 || e.footX >= 1280 || e.footY < 0 || e.headY >= 720) continue;
        const float height = e.headY - e.footY, half = std::max(4.0f, height / 3.0f);
        int green = 0;
        for (int y = static_cast<int>(e.footY); y <= static_cast<int>(e.headY); ++y)
            for (int x = static_cast<int>(e.footX - half); x <= static_cast<int>(e.footX + half); ++x)
                if (x >= 0 && y >= 0 && x < 1280 && y < 720 && skin(image->atFromBottom(x, y))) ++green;
        if (green >= 20) ++drawn;
    }
    EXPECT_GE(drawn, 1) << "no enemy drawn in the picture (" << notes.enemies.size() << " in front of the camera)";

    // The gun in hand is drawn in front of the camera, low on the screen.
    ASSERT_FALSE(notes.guns.empty()) << "no gun shown";
    const engine::Vector3 gun = notes.guns.front();
    EXPECT_GT(gun.z, 0.0f);
    EXPECT_GT(gun.x, 0.0f);
    EXPECT_LT(gun.x, 1280.0f);
    EXPECT_LT(gun.y, 360.0f);

    // The battle screen over it: its panels hold light text (ammunition, hit points, the enemy
    // counter, the key legend) and the fire button is red.
    for (const char* name : {"Ammo", "Health", "Enemies", "KeyLegend"}) {
        const auto found = notes.rects.find(name);
        ASSERT_NE(found, notes.rects.end()) << name;
        const std::vector<float>& r = found->second;
        int light = 0;
        for (int y = static_cast<int>(r[1]); y < static_cast<int>(r[3]); ++y)
            for (int x = static_cast<int>(r[0]); x < static_cast<int>(r[2]); ++x)
                if (x >= 0 && y >= 0 && x < 1280 && y < 720 && nearWhite(image->atFromBottom(x, y))) ++light;
        EXPECT_GT(light, 60) << name << " shows no legible text";
    }
    const std::vector<float>& fire = notes.rects.at("FireButton");
    const engine::RgbaPixel red = image->atFromBottom(static_cast<int>(fire[0] + 10), static_cast<int>(fire[1] + 10));
    EXPECT_GT(red.r, red.g + 60) << "the fire button is not drawn";
}

}  // namespace
