// The models as the player sees them, in a window (the test program run again under xvfb-run):
//  - CloseUp: in the first level, an elite and a shield bearer a few metres in front of the
//    player, and between them a zombie shot dead and half way through its fall;
//  - RolesAt30Metres: the five roles (common, elite, rocket, shield, thrower) side by side 30 m
//    ahead, each telling itself apart by its outfit's colour where it stands;
//  - GunsInHand: every gun of the data asset held in the player's hands, each seen by a camera
//    placed as the player's own, twenty views on one screen (a contact sheet).
// The enemies are copies of the generated waves' zombie dressed by the game's own code (its
// role set, then opened as a wave opens it). Skipped where xvfb-run is missing.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/asset/AssetDatabase.h"
#include "engine/core/FileIO.h"
#include "engine/core/Json.h"
#include "engine/loop/Application.h"
#include "engine/render/ImageFile.h"
#include "engine/scene/SceneDocument.h"
#include "engine/scene/World.h"
#include "engine/visual/Camera.h"
#include "engine/visual/Material.h"
#include "engine/visual/MeshRenderer.h"
#include "game/battle/enemies/Npc.h"
#include "game/core/data/Data.h"
#include "tests/support/WindowedRun.h"

namespace {

using engine::RgbaImage;
using engine::RgbaPixel;

// The first zombie of the generated waves, without its route (a staged zombie stands still).
std::shared_ptr<engine::Template> zombieTemplate(engine::Application& app) {
    const auto text = engine::fileio::readAll(std::filesystem::path(VORTANE_CONTENT_DIR) /
                                              "StreamingAssets/AssetBundles/waveprefab/waveprefab.ab");
    engine::Json bundle = text ? engine::Json::parse(*text, nullptr, false) : engine::Json();
    if (bundle.is_discarded() || !bundle.contains("assets")) return nullptr;
    for (const auto& child : bundle["assets"]["Wave0"]["data"]["children"][0]["children"])
        if (child["name"].get<std::string>().rfind("Zombie", 0) == 0) {
            engine::Json zombie = child;
            zombie["components"].erase(2);  // the Npc with its waypoints; a bare one is added
            return engine::Template::fromJson(zombie, &app.context().assets, "Zombie");
        }
    return nullptr;
}

struct Staged {
    std::string role;  // common, elite, rocket, shield, thrower, dying
    float across = 0;  // metres right of the view axis
    float ahead = 0;   // metres ahead of the camera
    float turn = 0;    // degrees turned away from facing the camera (a three-quarter view)
    engine::Handle<Npc> npc;
};

void giveRole(Npc& npc, const std::string& role) {
    if (role == "elite") npc.NpcType = ClassEnum::NpcType::Elite;
    if (role == "rocket") {
        npc.NpcType = ClassEnum::NpcType::Elite;
        npc.weaponType = ClassEnum::WeaponType::Huojian;
    }
    if (role == "shield") npc.weaponType = ClassEnum::WeaponType::DunPai;
    if (role == "thrower") npc.IsfragOut = true;
}

// The inner run: into the first level; there, on a bare stage high above the city (so the
// level's own cover and enemies stay out of the picture) with a camera of its own filling the
// window, the zombies are set out in front of that camera, given their roles and opened as a
// wave opens them; the dying one is killed and the picture taken half way through its fall.
// notes.txt: "enemy ROLE FEETX FEETY HEADX HEADY" in pixels from the bottom left, and for the
// dying one "spread METRES" (how far its farthest drawn part is from its pelvis) and "pelvis
// METRES" (the pelvis's height above the feet).
int stageEnemies(const std::string& shotPath, std::vector<Staged> staged) {
    const auto root = std::filesystem::path(shotPath).parent_path();
    vortane::test::WindowedGame game = vortane::test::windowedGame(
        shotPath, 1500, "wait 2.5\npointer down 640 140\nwait 0.05\npointer up 640 140\nwait 30\n");
    int frame = -1, killedAt = -1;
    bool done = false;
    engine::Camera* camera = nullptr;
    const engine::Vector3 eye(0.0f, 400.0f, 0.0f);
    game.options.afterFrame = [&](engine::Application& app) {
        engine::World& world = app.world();
        if (world.activeScene().name() != "Level_City" || !engine::Camera::main(world)) return;
        if (frame < 0) {
            const auto model = zombieTemplate(app);
            if (!model) return app.quit();
            if (engine::Object* canvas = world.find("Canvas")) canvas->setActive(false);
            // The stage is a studio high above the level: the level's air (its fog and sky) is
            // not part of how a model looks.
            if (engine::Object* air = world.find("Sky")) air->setActive(false);
            engine::Object* view = world.createObject("StageCamera");
            view->transform().setPosition(eye);
            view->transform().setEulerAngles({4.0f, 0.0f, 0.0f});
            camera = view->addComponent<engine::Camera>();
            camera->setFieldOfView(45.0f);
            camera->setClipPlanes(0.05f, 200.0f);
            camera->setDepth(50.0f);
            camera->setClearColor({0.62f, 0.68f, 0.74f, 1.0f});
            engine::Object* ground = world.createObject("StageGround");
            ground->transform().setPosition(eye + engine::Vector3(0.0f, -1.6f, 20.0f));
            ground->transform().setLocalScale({8.0f, 1.0f, 8.0f});
            auto* floor = ground->addComponent<engine::MeshRenderer>();
            floor->shape = engine::PrimitiveMesh::Plane;
            floor->setSharedMaterial(app.context().assets.load<engine::Material>("Models/Materials/GunTan"));
            for (Staged& s : staged) {
                engine::Object* e = world.instantiate(model->root());
                e->transform().setPosition(eye + engine::Vector3(s.across, -1.6f, s.ahead));
                e->transform().setEulerAngles({0.0f, 180.0f + s.turn, 0.0f});
                s.npc = e->addComponent<Npc>();
            }
            frame = 0;
            return;
        }
        ++frame;
        if (frame == 2)  // set up as its wave sets it up (and hidden until it opens), then opened
            for (Staged& s : staged)
                if (Npc* npc = s.npc.get()) {
                    npc->m_Start();
                    giveRole(*npc, s.role);
                    npc->Open();
                    if (auto* animation = npc->object().getComponent<engine::Animation>()) animation->play("Idel");
                }
        if (frame == 30)
            for (Staged& s : staged)
                if (Npc* npc = s.npc.get(); npc && s.role == "dying") {
                    npc->Die("Body");
                    killedAt = frame;
                }
        // Half way through the fall: the death clips run at 0.6 speed and last 1 to 1.4 s.
        if (frame < (killedAt > 0 ? killedAt + 22 : 40) || done || !camera) return;
        done = true;
        std::ofstream out(root / "notes.txt");
        for (const Staged& s : staged) {
            const Npc* npc = s.npc.get();
            if (!npc) continue;
            const engine::Vector3 at = npc->transform().position();
            const engine::Vector3 feet = camera->worldToScreenPoint(at);
            const engine::Vector3 head = camera->worldToScreenPoint(at + engine::Vector3(0.0f, 1.8f, 0.0f));
            out << "enemy " << s.role << ' ' << feet.x << ' ' << feet.y << ' ' << head.x << ' ' << head.y << '\n';
            if (s.role != "dying") continue;
            const engine::Transform* pelvis = npc->transform().find("Bip001/Bip001 Pelvis");
            if (!pelvis) continue;
            float spread = 0.0f;
            for (const auto* r : npc->object().getComponentsInChildren<engine::MeshRenderer>())
                spread = std::max(spread, glm::distance(r->transform().position(), pelvis->position()));
            out << "spread " << spread << "\npelvis " << pelvis->position().y - at.y << '\n';
        }
        app.quit();
    };
    const int code = game.run();
    return done ? code : 3;
}

// The inner run for the guns: the firing range, its screen hidden, and for each gun of the data
// asset a copy of its model in a holder far from the range with a camera where the player's eye
// is against the gun (the rig's Rotate and GunPosition), in one cell of a 5 x 5 grid of views of
// the window's shape (the bottom row stays empty).
int stageGuns(const std::string& shotPath) {
    const auto root = std::filesystem::path(shotPath).parent_path();
    std::ofstream(root / "range.json") << R"({"game": {"first_scene": "FiringRange"}})";
    vortane::test::WindowedGame game = vortane::test::windowedGame(shotPath, 600);
    game.commandLine.settingsFile = root / "range.json";
    int frame = -1;
    game.options.afterFrame = [&](engine::Application& app) {
        engine::World& world = app.world();
        if (world.activeScene().name() != "FiringRange") return;
        if (frame < 0) {
            if (engine::Object* canvas = world.find("Canvas")) canvas->setActive(false);
            std::ofstream out(root / "notes.txt");
            const auto& rows = Data::SetGunData();
            for (std::size_t i = 0; i < rows.size() && i < 20; ++i) {
                const std::string& name = rows[i].HeroesName;
                auto model = app.context().assets.load<engine::Template>("Models/" + name);
                if (!model) continue;
                const int column = static_cast<int>(i % 5), row = static_cast<int>(i / 5);
                const engine::Vector3 eye(40.0f * static_cast<float>(i), 500.0f, 0.0f);
                engine::Object* holder = world.createObject("Holder" + name);
                holder->transform().setPosition(eye + engine::Vector3(0.2f, -0.22f, 0.62f));
                world.instantiate(model->root(), &holder->transform());
                engine::Object* view = world.createObject("View" + name);
                view->transform().setPosition(eye);
                engine::Camera* camera = view->addComponent<engine::Camera>();
                camera->setFieldOfView(45.0f);
                camera->setClipPlanes(0.05f, 100.0f);
                camera->setDepth(10.0f + static_cast<float>(i));
                camera->setClearFlags(engine::CameraClear::SolidColor);
                camera->setClearColor({0.55f, 0.6f, 0.66f, 1.0f});
                camera->setViewportRect({0.2f * static_cast<float>(column), 0.8f - 0.2f * static_cast<float>(row), 0.2f, 0.2f});
                out << "gun " << name << ' ' << column << ' ' << row << '\n';
            }
            frame = 0;
            return;
        }
        if (++frame >= 10) app.quit();
    };
    const int code = game.run();
    return frame >= 10 ? code : 3;
}

std::vector<std::vector<std::string>> notes(const std::string& dir, const std::string& key) {
    std::vector<std::vector<std::string>> out;
    std::ifstream in(dir + "/notes.txt");
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string x; words >> x;) w.push_back(x);
        if (!w.empty() && w[0] == key) out.push_back(w);
    }
    return out;
}

int countIn(const RgbaImage& image, int x0, int y0, int x1, int y1, const std::function<bool(RgbaPixel)>& test) {
    int count = 0;
    for (int y = std::max(0, y0); y < std::min(image.height, y1); ++y)
        for (int x = std::max(0, x0); x < std::min(image.width, x1); ++x) count += test(image.atFromBottom(x, y)) ? 1 : 0;
    return count;
}

// The colours that tell the roles apart (materials of tools/artgen/enemies.py, lit), by their
// channels' ratios so light and shade keep them: the elite's red (not the darker blood stains or
// a red shirt), the riot helmet's blue (not a blue shirt or jeans), the thrower's orange cap, the
// shield's gold rim.
bool eliteRed(RgbaPixel p) { return p.r > 130 && p.r > 3 * p.g && p.r > 3 * p.b; }
bool riotBlue(RgbaPixel p) { return p.b > 60 && p.b * 10 > p.r * 22 && p.b * 10 > p.g * 14; }
bool throwerOrange(RgbaPixel p) { return p.r > 100 && p.g > 50 && p.r * 10 > p.g * 15 && p.g * 10 > p.b * 18; }
bool shieldGold(RgbaPixel p) { return p.r > 90 && p.r * 10 > p.g * 11 && p.r * 10 < p.g * 15 && p.g * 10 > p.b * 25; }
bool skin(RgbaPixel p) { return p.g > p.r + 12 && p.g > p.b + 25 && p.g > 90; }

struct Box {
    int x0, y0, x1, y1;
};
// An enemy's box on screen from its notes line: feet to a little above the head, a third of its
// height to each side (more for the shield held out in front).
Box boxOf(const std::vector<std::string>& w, float wide = 0.33f) {
    const float fx = std::stof(w[2]), fy = std::stof(w[3]), hy = std::stof(w[5]);
    const float h = hy - fy;
    return {static_cast<int>(fx - h * wide), static_cast<int>(fy - h * 0.05f), static_cast<int>(fx + h * wide),
            static_cast<int>(hy + h * 0.15f)};
}

TEST(ModelLooksScreenshot, CloseUpTheEliteAndTheShieldBearerWearTheirRolesAndTheDeadFallInOnePiece) {
    const vortane::test::WindowedTest run = vortane::test::windowedTest("model-closeup", [](const std::string& shot) {
        return stageEnemies(shot, {{"elite", -1.1f, 3.2f, 35.0f, {}}, {"dying", 0.1f, 5.0f, 70.0f, {}},
                                   {"shield", 1.2f, 3.4f, -35.0f, {}}});
    });
    if (!run) return;
    const auto enemies = notes(run.dir, "enemy");
    ASSERT_EQ(enemies.size(), 3u);
    const RgbaImage& image = *run.image;
    for (const auto& e : enemies) {
        SCOPED_TRACE(e[1]);
        const Box b = boxOf(e, e[1] == "shield" ? 0.45f : 0.33f);
        const int red = countIn(image, b.x0, b.y0, b.x1, b.y1, eliteRed);
        const int blue = countIn(image, b.x0, b.y0, b.x1, b.y1, riotBlue);
        const int gold = countIn(image, b.x0, b.y0, b.x1, b.y1, shieldGold);
        if (e[1] == "elite") {
            EXPECT_GT(red, 150) << "the elite's red band and stripe";
            EXPECT_LT(blue, 50);
        } else if (e[1] == "shield") {
            EXPECT_GT(blue, 300) << "the riot helmet";
            EXPECT_GT(gold, 150) << "the shield's rim";
            EXPECT_LT(red, 50);
        } else {
            EXPECT_GT(countIn(image, b.x0, b.y0, b.x1, b.y1, skin), 200) << "the falling body is drawn";
        }
    }
    // On its way down the whole body stays within its own reach of the pelvis (the outstretched
    // arms are the farthest, about 1.4 m): a fall, not parts flying apart.
    const auto spread = notes(run.dir, "spread");
    const auto pelvis = notes(run.dir, "pelvis");
    ASSERT_EQ(spread.size(), 1u);
    ASSERT_EQ(pelvis.size(), 1u);
    EXPECT_LT(std::stof(spread[0][1]), 1.6f);
    EXPECT_LT(std::stof(pelvis[0][1]), 0.85f) << "the pelvis is on its way down";
    EXPECT_GT(std::stof(pelvis[0][1]), 0.1f) << "and not yet on the ground";
}

TEST(ModelLooksScreenshot, TheFiveRolesAreToldApartAtThirtyMetres) {
    const vortane::test::WindowedTest run = vortane::test::windowedTest("model-roles", [](const std::string& shot) {
        return stageEnemies(shot, {{"common", -6.0f, 30.0f, 0.0f, {}}, {"elite", -3.0f, 30.0f, 0.0f, {}},
                                   {"rocket", 0.0f, 30.0f, 0.0f, {}}, {"shield", 3.0f, 30.0f, 0.0f, {}},
                                   {"thrower", 6.0f, 30.0f, 0.0f, {}}});
    });
    if (!run) return;
    const auto enemies = notes(run.dir, "enemy");
    ASSERT_EQ(enemies.size(), 5u);
    const RgbaImage& image = *run.image;
    // Each role's mark, and the count of every other role's mark in its box (none may pass 3).
    const std::vector<std::pair<std::string, std::function<bool(RgbaPixel)>>> marks = {
        {"elite", eliteRed}, {"shield", riotBlue}, {"thrower", throwerOrange}};
    for (const auto& e : enemies) {
        SCOPED_TRACE(e[1]);
        const Box b = boxOf(e, 0.45f);
        EXPECT_GT(std::stof(e[5]) - std::stof(e[3]), 30.0f) << "stands tall enough to see";
        EXPECT_GT(countIn(image, b.x0, b.y0, b.x1, b.y1, skin), 4) << "a zombie is drawn there";
        for (const auto& [role, test] : marks) {
            const int n = countIn(image, b.x0, b.y0, b.x1, b.y1, test);
            if (role == e[1]) {
                EXPECT_GT(n, 6) << role << "'s mark";
            } else if (!(e[1] == "rocket" && role == "elite")) {  // the rockets' tips are red too
                EXPECT_LE(n, 3) << role << "'s mark on a " << e[1];
            }
        }
        if (e[1] == "rocket") {
            // The rockets' red tips rise over its shoulders: red in the top third of its box.
            const int top = b.y1 - (b.y1 - b.y0) / 3;
            EXPECT_GT(countIn(image, b.x0, top, b.x1, b.y1, eliteRed), 4) << "the rockets over the shoulders";
        }
    }
}

TEST(ModelLooksScreenshot, EveryGunIsHeldInThePlayersHands) {
    const vortane::test::WindowedTest run = vortane::test::windowedTest("model-guns", stageGuns);
    if (!run) return;
    const auto guns = notes(run.dir, "gun");
    ASSERT_EQ(guns.size(), 20u);
    const RgbaImage& image = *run.image;
    const auto glove = [](RgbaPixel p) { return p.r < 45 && p.g < 45 && p.b < 45; };
    // The khaki sleeves (lighter than any gun, so a lowered gun's dark pixels are its own).
    const auto sleeve = [](RgbaPixel p) { return p.r > p.g && p.g > p.b + 15 && p.r > p.b + 30 && p.r > 70 && p.r < 165; };
    for (const auto& g : guns) {
        SCOPED_TRACE(g[1]);
        const int column = std::stoi(g[2]), row = std::stoi(g[3]);
        const int x0 = column * 256, y0 = (4 - row) * 144;
        // The gun and the hands come in from the lower right of the view, as in battle.
        EXPECT_GT(countIn(image, x0 + 128, y0, x0 + 256, y0 + 96, glove), 600) << "the gun and the gloves";
        // A pistol is held out at arm's length: its sleeves stay below the view.
        if (g[1] != "M9" && g[1] != "XDM") {
            // (55: the thin sleeves are drawn with the coarse round mesh at this distance.)
            EXPECT_GT(countIn(image, x0 + 100, y0, x0 + 256, y0 + 72, sleeve), 55) << "the sleeves";
        }
        // The cell's top left is the empty backdrop: nothing of the gun reaches there.
        EXPECT_EQ(countIn(image, x0 + 5, y0 + 100, x0 + 80, y0 + 140, glove), 0);
    }
}

}  // namespace
