// A level scene in a window with its first wave opened and walking in view. The test program runs
// itself again under xvfb-run (Mesa's software renderer): that run plays the shipped game from its
// first screen into the first level's scene on fixed 1/60 s steps, places the level's generated
// waves there and opens the first, lets the enemies walk a second and a half and writes the
// picture. The outer run checks the picture. Skipped where xvfb-run is missing.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/anim/Animation.h"
#include "engine/core/FileIO.h"
#include "engine/core/Json.h"
#include "engine/loop/Application.h"
#include "engine/render/ImageFile.h"
#include "engine/scene/SceneDocument.h"
#include "engine/scene/World.h"
#include "engine/visual/Camera.h"
#include "game/battle/enemies/NpcBasic.h"
#include "game/battle/waves/Wave.h"
#include "game/battle/waves/WaveMnanger.h"
#include "tests/support/WindowedRun.h"

namespace {

// The inner run: the game from its first screen, a tap on the hub's battle button, then the wave.
int playIntoTheWave(const std::string& shotPath) {
    const auto root = std::filesystem::path(shotPath).parent_path();
    // 1200 frames is a bound: the run ends once the wave has walked.
    vortane::test::WindowedGame game = vortane::test::windowedGame(
        shotPath, 1200, "wait 2.5\npointer down 640 140\nwait 0.05\npointer up 640 140\nwait 30\n");
    int walked = -1;
    game.options.afterFrame = [&](engine::Application& app) {
        engine::World& world = app.world();
        if (world.activeScene().name() != "Level_City") return;
        if (walked < 0) {
            const auto text = engine::fileio::readAll(std::filesystem::path(VORTANE_CONTENT_DIR) /
                                                      "StreamingAssets/AssetBundles/waveprefab/waveprefab.ab");
            const engine::Json bundle = text ? engine::Json::parse(*text, nullptr, false) : engine::Json();
            if (bundle.is_discarded() || !bundle.contains("assets")) return app.quit();
            auto waves = engine::Template::fromJson(bundle["assets"]["Wave0"]["data"], &app.context().assets, "Wave0");
            if (!waves) return app.quit();
            world.instantiate(waves->root());
            walked = 0;
            return;
        }
        if (walked == 0 && WaveMnanger::_instance) WaveMnanger::_instance->OpenNextWave();
        if (++walked < 90) return;
        // Where the camera sees each opened enemy in this last frame, and whether a clip moves it.
        std::ofstream out(root / "enemies.txt");
        engine::Camera* camera = engine::Camera::main(world);
        const auto found = WaveMnanger::_instance ? WaveMnanger::_instance->waves.find(1)
                                                  : std::map<int, engine::Handle<Wave>>::iterator();
        if (camera && WaveMnanger::_instance && found != WaveMnanger::_instance->waves.end() && found->second.get())
            for (const auto& h : found->second->npcBasics) {
                const NpcBasic* npc = h.get();
                if (!npc || !npc->object().activeInHierarchy()) continue;
                const engine::Vector3 feet = camera->worldToScreenPoint(npc->transform().position());
                const engine::Vector3 head =
                    camera->worldToScreenPoint(npc->transform().position() + engine::Vector3(0.0f, 1.8f, 0.0f));
                const auto* animation = npc->object().getComponent<engine::Animation>();
                out << feet.x << ' ' << feet.y << ' ' << head.x << ' ' << head.y << ' '
                    << (animation && animation->isPlaying() ? 1 : 0) << '\n';
            }
        app.quit();
    };
    const int code = game.run();
    return walked >= 90 ? code : 3;
}

// The zombies' green skin: nothing else in the city level is green.
bool skin(engine::RgbaPixel p) { return p.g > p.r + 12 && p.g > p.b + 25 && p.g > 90; }

TEST(WaveInViewScreenshot, TheOpenedWaveWalksInViewOfTheLevelCamera) {
    // Inside the virtual display the body plays and writes the picture; the outer run checks it.
    const vortane::test::WindowedTest run = vortane::test::windowedTest("wave", playIntoTheWave);
    if (!run) return;
    const std::string& dir = run.dir;
    const auto& image = run.image;
    ASSERT_EQ(image->width, 1280);
    ASSERT_EQ(image->height, 720);

    std::ifstream enemies(dir + "/enemies.txt");
    int seen = 0, skinned = 0, animated = 0;
    float footX = 0, footY = 0, headX = 0, headY = 0;
    int playing = 0;
    while (enemies >> footX >> footY >> headX >> headY >> playing) {
        ++seen;
        animated += playing;
        // The figure's box: from the feet to the head, as wide as a third of its height each side.
        const float height = headY - footY, half = std::max(4.0f, height / 3.0f);
        int green = 0;
        for (int y = static_cast<int>(footY); y <= static_cast<int>(headY + height * 0.1f); ++y)
            for (int x = static_cast<int>(footX - half); x <= static_cast<int>(footX + half); ++x)
                if (x >= 0 && y >= 0 && x < image->width && y < image->height && skin(image->atFromBottom(x, y))) ++green;
        EXPECT_GT(height, 20.0f) << "enemy at " << footX << ", " << footY << " stands in view";
        if (green >= 20) ++skinned;
        else ADD_FAILURE() << "no zombie drawn at " << footX << ", " << footY << " (" << green << " skin pixels)";
    }
    EXPECT_GE(seen, 1) << "the first wave has enemies in view";
    EXPECT_EQ(skinned, seen);
    EXPECT_EQ(animated, seen) << "every enemy walks under a clip";
    // Away from the enemies there is no skin: the green above is theirs.
    int strayGreen = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < image->width; ++x) strayGreen += skin(image->atFromBottom(x, y)) ? 1 : 0;
    EXPECT_LT(strayGreen, 10) << "green in the foreground";
}

}  // namespace
