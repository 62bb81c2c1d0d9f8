// The revive offer in a window, over the first level. The test program runs itself again under
// xvfb-run (Mesa's software renderer): that run plays the shipped game from its first screen into
// the first level on fixed 1/60 s steps, lets the player's body take a deadly hit, keeps the offer
// up two and a half seconds (so the give-up button shows) and writes the picture with the places
// of the offer's widgets. The outer run checks the picture there. Skipped where xvfb-run is
// missing.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "engine/core/FileIO.h"
#include "engine/loop/Application.h"
#include "engine/render/ImageFile.h"
#include "engine/render/SdlFrontend.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSpace.h"
#include "game/GameSetup.h"
#include "game/battle/PlayerMove.h"
#include "game/battle/UiResurgencePanel.h"

namespace {

constexpr const char* kShotVariable = "VORTANE_REVIVE_SHOT";
constexpr int kOfferFrames = 150;  // 2.5 s of the offer on fixed steps

void writeRect(std::ofstream& out, const char* name, const engine::Component* widget) {
    const auto* rect = widget ? widget->object().getComponent<engine::RectTransform>() : nullptr;
    if (!rect) return;
    const engine::UiRect r = engine::UiSpace::screenRect(*rect);
    out << name << ' ' << r.x << ' ' << r.y << ' ' << r.width << ' ' << r.height << '\n';
}

// The inner run: the game from its first screen, a tap on Normal, the level, then the death.
int playIntoTheOffer(const std::string& shotPath) {
    const auto root = std::filesystem::path(shotPath).parent_path();
    std::ofstream(root / "session.txt") << "wait 2.5\npointer down 320 253\nwait 0.05\npointer up 320 253\nwait 60\n";
    engine::CommandLine cl;
    cl.fixedStep = true;
    cl.dataDir = root / "data";
    cl.script = root / "session.txt";
    cl.frames = 1500;  // a bound: the run ends once the offer has been up long enough
    cl.screenshot = shotPath;
    engine::Application::Options options;
    options.defaultContentDir = VORTANE_CONTENT_DIR;
    options.setup = registerGame;
    options.makeFrontend = [] { return engine::makeSdlFrontend(); };
    int inLevel = 0, offerFrames = -1;
    options.afterFrame = [&](engine::Application& app) {
        engine::World& world = app.world();
        if (world.activeScene().name() != "Level_City" || !PlayerMove::playerMove) return;
        if (++inLevel == 60) PlayerMove::playerMove->damage(1.0e6f);
        const UiResurgencePanel* offer = world.findObjectOfType<UiResurgencePanel>();
        if (!offer) return;
        if (++offerFrames < kOfferFrames) return;
        std::ofstream out(root / "widgets.txt");
        writeRect(out, "revive", offer->_Resurgence_Buttn.get());
        writeRect(out, "giveup", offer->giveUpShown() ? offer->_GiveUp_Buttn.get() : nullptr);
        writeRect(out, "ring", offer->_Slider.get());
        out << "count " << (offer->_Countdown_Text.get() ? offer->_Countdown_Text->text() : "") << '\n';
        out << "scale " << world.time().timeScale << '\n';
        app.quit();
    };
    engine::Application app(std::move(options));
    const int code = app.run(cl);
    return offerFrames >= kOfferFrames ? code : 3;
}

struct Box {
    float x = 0, y = 0, w = 0, h = 0;
};

int countIn(const engine::RgbaImage& image, const Box& b, bool (*match)(engine::RgbaPixel)) {
    int n = 0;
    for (int y = static_cast<int>(b.y); y < static_cast<int>(b.y + b.h); ++y)
        for (int x = static_cast<int>(b.x); x < static_cast<int>(b.x + b.w); ++x)
            if (x >= 0 && y >= 0 && x < image.width && y < image.height && match(image.atFromBottom(x, y))) ++n;
    return n;
}

bool green(engine::RgbaPixel p) { return p.g > 140 && p.r < 90 && p.b < 110; }
bool grey(engine::RgbaPixel p) { return p.r > 70 && p.r < 110 && p.g > 80 && p.g < 120 && p.b > 90 && p.b < 130; }
bool amber(engine::RgbaPixel p) { return p.r > 190 && p.g > 130 && p.g < 190 && p.b < 90; }
bool white(engine::RgbaPixel p) { return p.r > 220 && p.g > 220 && p.b > 220; }

TEST(RevivePanelScreenshot, TheOfferShowsItsRingCountdownAndBothButtonsOverTheFrozenLevel) {
    if (const char* shot = std::getenv(kShotVariable)) {
        ASSERT_EQ(playIntoTheOffer(shot), 0);
        return;
    }
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    const std::string dir =
        (std::filesystem::temp_directory_path() / ("vortane-revive-" + std::to_string(getpid()))).string();
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string shot = dir + "/revive.png";
    const int serverNumber = 140 + static_cast<int>(getpid() % 760);
    const std::string command = std::string(kShotVariable) + "='" + shot +
                                "' ASAN_OPTIONS=detect_leaks=0 LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy xvfb-run -a -n " +
                                std::to_string(serverNumber) + " -s '-screen 0 1280x720x24' '" +
                                std::filesystem::read_symlink("/proc/self/exe").string() +
                                "' --gtest_filter=RevivePanelScreenshot.* > '" + dir + "/run.log' 2>&1";
    const int status = std::system(command.c_str());
    const auto log = engine::fileio::readAll(dir + "/run.log").value_or("");
    ASSERT_EQ(status, 0) << log;
    auto image = engine::imagefile::load(shot);
    ASSERT_TRUE(image) << log;
    ASSERT_EQ(image->width, 1280);
    ASSERT_EQ(image->height, 720);

    std::ifstream widgets(dir + "/widgets.txt");
    std::map<std::string, Box> boxes;
    std::string name, count;
    double scale = -1.0;
    while (widgets >> name) {
        if (name == "count") widgets >> count;
        else if (name == "scale") widgets >> scale;
        else widgets >> boxes[name].x >> boxes[name].y >> boxes[name].w >> boxes[name].h;
    }
    EXPECT_EQ(scale, 0.0) << "the level stays frozen under the offer";
    EXPECT_EQ(count, "8");
    ASSERT_TRUE(boxes.contains("revive") && boxes.contains("giveup") && boxes.contains("ring")) << log;
    const Box revive = boxes["revive"], giveUp = boxes["giveup"], ring = boxes["ring"];
    EXPECT_GT(revive.w, 200.0f) << "the revive button is readable at 1280 x 720";
    EXPECT_GT(countIn(*image, revive, green), static_cast<int>(revive.w * revive.h * 0.5f));
    EXPECT_GT(countIn(*image, revive, white), 100) << "the button's caption";
    EXPECT_GT(countIn(*image, giveUp, grey), static_cast<int>(giveUp.w * giveUp.h * 0.4f));
    EXPECT_GT(countIn(*image, giveUp, white), 50) << "the give-up caption";
    EXPECT_GT(countIn(*image, ring, amber), 1000) << "the countdown ring";
    EXPECT_GT(countIn(*image, ring, white), 100) << "the countdown number";
    EXPECT_GE(giveUp.y + giveUp.h, 0.0f);
    EXPECT_LT(giveUp.y + giveUp.h, revive.y) << "the two buttons do not overlap";
    if (!HasFailure()) std::filesystem::remove_all(dir);
}

}  // namespace
