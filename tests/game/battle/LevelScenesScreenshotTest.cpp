// Each of the five level scenes in a window with its first wave walking in: the test program runs
// itself again under xvfb-run (Mesa's software renderer); that run starts the shipped game on
// fixed 1/60 s steps, moves the save on to the first level fought in the scene, taps Normal, and
// writes the picture two seconds after the wave opened (and the enemies' places on screen beside
// it). The outer run checks the picture against the scene: the sky is its gradient (the zenith at
// the top, the horizon colour lower down), each enemy is drawn where it stands (its pixels are
// not the ground or the sky behind it) and the fog has taken the far end of the path. A second
// test fires (the autoplay driver) and keeps the frame of a shot: the muzzle light brightens the
// cover ahead. Skipped where xvfb-run is missing. VORTANE_KEEP_SHOTS=DIR copies each picture to
// DIR/levels-<name>.png for a person to look at.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/render/ImageFile.h"
#include "engine/scene/World.h"
#include "engine/visual/Camera.h"
#include "engine/visual/Light.h"
#include "game/battle/enemies/NpcBasic.h"
#include "game/battle/gun/PlayerCon.h"
#include "game/battle/waves/Wave.h"
#include "game/battle/waves/WaveMnanger.h"
#include "game/core/save/SaveManangr.h"
#include "tests/support/WindowedRun.h"

namespace {

struct Place {
    const char* scene;
    int level;                          // a plain level fought there (no drones, no gold banner)
    engine::RgbaPixel zenith, horizon;  // the scene's sky (tools/uigen/layouts/levels.py)
};

constexpr Place kPlaces[] = {
    {"Level_City", 1, {0x5E, 0x86, 0xB8, 255}, {0xC4, 0xD0, 0xDA, 255}},
    {"Level_Forest", 13, {0x5A, 0x8E, 0xBE, 255}, {0xBF, 0xD3, 0xC2, 255}},
    {"Level_Desert", 25, {0x5F, 0x97, 0xD0, 255}, {0xF0, 0xDD, 0xB4, 255}},
    {"Level_Harbor", 35, {0x6A, 0x88, 0xA6, 255}, {0xBA, 0xC6, 0xCE, 255}},
    {"Level_Snow", 47, {0x8C, 0xA6, 0xC2, 255}, {0xE2, 0xE8, 0xEE, 255}},
};

int distance(engine::RgbaPixel a, engine::RgbaPixel b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

// The inner run: the menu with the save moved on to `place.level`, a tap on Normal, the level and
// its first wave. With `fire` the autoplay driver plays and the run ends on a frame whose muzzle
// light is lit, after drawing that frame again with the light put out: the picture is the dark
// frame, lit.png beside it the lit one. Without it the run ends two seconds after the wave opened.
int playIntoTheLevel(const std::string& shotPath, const Place& place, bool fire) {
    const auto root = std::filesystem::path(shotPath).parent_path();
    vortane::test::WindowedGame game = vortane::test::windowedGame(
        shotPath, 60 * 60, fire ? "" : "wait 2.5\npointer down 640 140\nwait 0.05\npointer up 640 140\nwait 60\n");
    if (fire) {
        std::ofstream(root / "autoplay.json") << R"({"debug": {"autoplay": true}})";
        game.commandLine.settingsFile = root / "autoplay.json";
    }
    bool moved = false, done = false;
    int walked = -1;
    game.options.afterFrame = [&](engine::Application& app) {
        engine::World& world = app.world();
        if (!moved && world.activeScene().name() == "StartScene" && SaveManangr::Get()) {
            SaveManangr::Get()->PlayerInfo().wave = place.level;
            moved = true;
            return;
        }
        if (world.activeScene().name() != place.scene || !WaveMnanger::_instance) return;
        const auto found = WaveMnanger::_instance->waves.find(1);
        if (found == WaveMnanger::_instance->waves.end() || !found->second.get() || !found->second->isActiveAndEnabled())
            return;
        engine::Camera* camera = engine::Camera::main(world);
        if (!camera) return;
        if (fire) {
            const PlayerCon* gun = PlayerCon::_instance;
            engine::Light* light = gun ? gun->pointLight.get() : nullptr;
            if (!light || !light->isActiveAndEnabled() || !app.frontend()) return;
            app.frontend()->screenshot(root / "lit.png");
            light->setEnabled(false);
            app.frontend()->present(world);
        } else if (++walked < 120) {
            return;
        }
        // Where the camera sees each enemy of the wave in this last frame: feet and head.
        std::ofstream out(root / "enemies.txt");
        for (const auto& h : found->second->npcBasics) {
            const NpcBasic* npc = h.get();
            if (!npc || !npc->object().activeInHierarchy()) continue;
            const engine::Vector3 feet = camera->worldToScreenPoint(npc->transform().position());
            const engine::Vector3 head = camera->worldToScreenPoint(npc->transform().position() + engine::Vector3(0, 1.7f, 0));
            if (feet.z > 0) out << feet.x << ' ' << feet.y << ' ' << head.x << ' ' << head.y << ' ' << feet.z << '\n';
        }
        done = true;
        app.quit();
    };
    const int code = game.run();
    return done ? code : 3;
}

// The picture of the windowed run named `shot` (in `dir`), kept as levels-<name>.png.
void keep(const std::string& dir, const std::string& shot, const std::string& name) {
    if (const char* keepDir = std::getenv("VORTANE_KEEP_SHOTS")) {
        std::error_code ec;
        std::filesystem::create_directories(keepDir, ec);
        std::filesystem::copy_file(dir + "/" + shot + ".png", std::filesystem::path(keepDir) / ("levels-" + name + ".png"),
                                   std::filesystem::copy_options::overwrite_existing, ec);
    }
}

class LevelScenesScreenshot : public testing::TestWithParam<Place> {};

TEST_P(LevelScenesScreenshot, TheWaveWalksInUnderTheScenesSky) {
    const Place& place = GetParam();
    const std::string shot = std::string("wave-") + place.scene;
    const vortane::test::WindowedTest run =
        vortane::test::windowedTest(shot, [&](const std::string& path) { return playIntoTheLevel(path, place, false); });
    if (!run) return;
    keep(run.dir, shot, std::string("wave-") + (place.scene + 6));
    const auto& image = *run.image;
    ASSERT_EQ(image.width, 1280);
    ASSERT_EQ(image.height, 720);

    // The sky: near the zenith colour at the top centre, lighter towards the horizon below it.
    const engine::RgbaPixel top = image.atFromBottom(640, 712);
    EXPECT_LT(distance(top, place.zenith), distance(top, place.horizon)) << "the top of the sky leans to its zenith";

    // Each enemy of the wave is drawn: down its middle, from the knees to the head, most pixels
    // are neither the sky's horizon colour nor the colour right beside the figure.
    std::ifstream enemies(run.dir + "/enemies.txt");
    float footX = 0, footY = 0, headX = 0, headY = 0, depth = 0;
    int seen = 0;
    while (enemies >> footX >> footY >> headX >> headY >> depth) {
        if (footX < 0 || footX >= image.width || headY < 0 || footY >= image.height) continue;
        ++seen;
        const float height = headY - footY, half = std::max(3.0f, height / 3.0f);
        EXPECT_GT(height, 20.0f) << "enemy at " << footX << ", " << footY << " stands in view";
        int body = 0, samples = 0;
        for (int y = static_cast<int>(footY + height * 0.3f); y < static_cast<int>(headY); ++y) {
            const int x = static_cast<int>(footX + (headX - footX) * (static_cast<float>(y) - footY) / height);
            if (y < 0 || y >= image.height || x < 0 || x >= image.width) continue;
            const int beside = static_cast<int>(footX + half * 2.5f);
            const engine::RgbaPixel p = image.atFromBottom(x, y);
            const engine::RgbaPixel side = image.atFromBottom(std::min(beside, image.width - 1), y);
            ++samples;
            if (distance(p, side) > 40 && distance(p, place.horizon) > 40) ++body;
        }
        EXPECT_GT(body * 2, samples) << "the enemy at " << footX << ", " << footY << " is drawn, not hidden ("
                                     << body << " of " << samples << " pixels)";
    }
    EXPECT_GE(seen, 1) << "the first wave has enemies in view";

    // Fog: the far end of the path, at the horizon in the picture's middle, is near the horizon's
    // colour (the sky behind it, or ground and props faded into it).
    int faded = 0;
    for (int x = 560; x < 720; x += 8) faded += distance(image.atFromBottom(x, 372), place.horizon) < 60 ? 1 : 0;
    EXPECT_GE(faded, 10) << "the far path melts into the horizon";
}

INSTANTIATE_TEST_SUITE_P(EveryScene, LevelScenesScreenshot, testing::ValuesIn(kPlaces),
                         [](const testing::TestParamInfo<Place>& info) { return std::string(info.param.scene + 6); });

// A shot in the city: the frame of the shot with its muzzle light, against the same frame drawn
// again with the light out. The light brightens the gun, the street and the cover in front of it,
// and nothing else changes: the sky is the same.
TEST(LevelScenesScreenshot, TheMuzzleLightBrightensWhatIsInFrontOfTheGun) {
    const Place& city = kPlaces[0];
    const vortane::test::WindowedTest run = vortane::test::windowedTest(
        "muzzle", [&](const std::string& shot) { return playIntoTheLevel(shot, city, true); });
    if (!run) return;
    keep(run.dir, "muzzle", "muzzle-dark");
    const auto lit = engine::imagefile::load(run.dir + "/lit.png");
    ASSERT_TRUE(lit.has_value()) << "the lit frame was written";
    if (const char* keepDir = std::getenv("VORTANE_KEEP_SHOTS")) {
        std::error_code ec;
        std::filesystem::copy_file(run.dir + "/lit.png", std::filesystem::path(keepDir) / "levels-muzzle-light.png",
                                   std::filesystem::copy_options::overwrite_existing, ec);
    }
    const auto& dark = *run.image;
    ASSERT_EQ(lit->width, dark.width);
    ASSERT_EQ(lit->height, dark.height);
    int brighter = 0, darker = 0, skyChanged = 0, skyPixels = 0;
    for (int y = 0; y < dark.height; ++y)
        for (int x = 0; x < dark.width; ++x) {
            const engine::RgbaPixel a = lit->atFromBottom(x, y), b = dark.atFromBottom(x, y);
            const int gain = (a.r + a.g + a.b) - (b.r + b.g + b.b);
            const bool sky = y >= 620 && b.b > 150 && b.b > b.r + 20;  // the pale blue above the blocks
            if (sky && gain != 0) ++skyChanged;
            skyPixels += sky ? 1 : 0;
            if (gain > 12) ++brighter;
            if (gain < -12) ++darker;
        }
    EXPECT_GT(brighter, 20000) << "the light shows on the gun, the street and the cover";
    EXPECT_EQ(darker, 0) << "a light only adds";
    EXPECT_GT(skyPixels, 1000) << "the street's sky is in view";
    EXPECT_EQ(skyChanged, 0) << "the sky is not lit";
}

}  // namespace
