#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/AnimTypes.h"
#include "engine/anim/Animator.h"
#include "engine/asset/AssetDatabase.h"
#include "engine/input/Input.h"
#include "engine/render/ImageFile.h"
#include "engine/render/RenderTypes.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneDocument.h"
#include "engine/scene/World.h"
#include "engine/ui/SpriteAssets.h"
#include "engine/ui/UiSystem.h"
#include "engine/visual/Camera.h"
#include "engine/visual/VisualComponents.h"
#include "tests/engine/render/GalleryRun.h"

namespace {

using engine::RectF;
using engine::RgbaImage;

// The parts of the gallery's walker figure whose motion the screenshots look for.
const char* const kWalkerParts[] = {"Walker/Head", "Walker/Body", "Walker/ArmLeft/Limb", "Walker/ArmRight/Limb",
                                    "Walker/LegLeft/Limb", "Walker/LegRight/Limb"};

// The gallery scene stepped headless on the virtual clock, animation included.
class AnimatedGallery {
public:
    AnimatedGallery() : assets_(std::filesystem::path(VORTANE_CONTENT_DIR) / "Resources") {
        engine::registerVisualComponents();
        engine::registerVisualAssetTypes(assets_);
        engine::registerSpriteAssets(assets_);
        engine::registerAnimTypes(assets_);
        engine::UiSystem::install(world_);
        world_.findService<engine::Input>()->setScreenSize(1280, 720);
        world_.setAssetResolver(&assets_);
        auto doc = engine::SceneDocument::read(std::filesystem::path(VORTANE_CONTENT_DIR) / "Scenes/Gallery.json");
        loaded_ = doc && world_.replaceScene(*doc);
    }
    bool loaded() const { return loaded_; }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world_.step(1.0 / 60.0);
    }
    engine::Object* find(const char* path) const { return world_.find(path); }
    // The screen box (pixels from the bottom-left) around the parts' positions, widened by `margin`.
    RectF partsOnScreen(float margin) {
        engine::Camera* camera = engine::Camera::main(world_);
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (const char* part : kWalkerParts) {
            const engine::Object* o = world_.find(part);
            if (!o || !camera) return {};
            const engine::Vector3 p = camera->worldToScreenPoint(o->transform().position());
            x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
        }
        return {x0 - margin, y0 - margin, x1 - x0 + 2 * margin, y1 - y0 + 2 * margin};
    }

private:
    engine::World world_;
    engine::AssetDatabase assets_;
    bool loaded_ = false;
};

RectF unite(const RectF& a, const RectF& b) {
    const float x = std::min(a.x, b.x), y = std::min(a.y, b.y);
    return {x, y, std::max(a.right(), b.right()) - x, std::max(a.top(), b.top()) - y};
}

// Pixels inside `rect` whose colour differs by more than `threshold` (sum over red, green, blue).
int changedPixels(const RgbaImage& a, const RgbaImage& b, const RectF& rect, int threshold = 60) {
    int count = 0;
    for (int y = std::max(0, static_cast<int>(rect.y)); y < std::min(a.height, static_cast<int>(rect.top())); ++y)
        for (int x = std::max(0, static_cast<int>(rect.x)); x < std::min(a.width, static_cast<int>(rect.right())); ++x) {
            const auto p = a.atFromBottom(x, y), q = b.atFromBottom(x, y);
            if (std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > threshold) ++count;
        }
    return count;
}

// The walker's controller first raises its arms from their rest pose (hanging) over 2 s, then
// blends into a shambling loop with the arms held forward.
TEST(GalleryMotionTest, WalkerControllerMovesItsLimbsAwayFromTheRestPose) {
    AnimatedGallery gallery;
    ASSERT_TRUE(gallery.loaded());
    engine::Object* walker = gallery.find("Walker");
    ASSERT_NE(walker, nullptr);
    auto* animator = walker->getComponent<engine::Animator>();
    ASSERT_NE(animator, nullptr);
    ASSERT_NE(animator->controller, nullptr);
    engine::Transform& arm = gallery.find("Walker/ArmLeft")->transform();
    engine::Transform& leg = gallery.find("Walker/LegLeft")->transform();
    ASSERT_NEAR(engine::angleBetween(arm.localRotation(), engine::quaternionIdentity()), 0.0f, 0.01f);

    gallery.frames(60);  // halfway up
    EXPECT_TRUE(animator->currentStateInfo().isName("Rise"));
    EXPECT_NEAR(engine::angleBetween(arm.localRotation(), engine::quaternionIdentity()), 45.0f, 1.0f);
    gallery.frames(90);  // shambling, arms forward, legs striding
    EXPECT_TRUE(animator->currentStateInfo().isName("Shamble"));
    EXPECT_GT(engine::angleBetween(arm.localRotation(), engine::quaternionIdentity()), 70.0f);
    const engine::Quaternion stride = leg.localRotation();
    gallery.frames(20);
    EXPECT_GT(engine::angleBetween(leg.localRotation(), stride), 5.0f);
}

class GalleryMotionScreenshotTest : public testing::Test {
protected:
    void SetUp() override {
        if (!vortane::test::xvfbAvailable()) GTEST_SKIP() << "xvfb-run is not installed; scripts/setup installs it";
        ASSERT_TRUE(std::filesystem::exists(VORTANE_BINARY_DIR "/vortane")) << "build the vortane target first";
        dir = vortane::test::scratchDir();
        std::ofstream(dir + "/motion.json") << R"({"game": {"first_scene": "Gallery"}})";
    }
    std::optional<RgbaImage> shotAfter(int frames) {
        const std::string path = dir + "/motion-" + std::to_string(frames) + ".png";
        std::filesystem::remove(path);
        const auto run = vortane::test::runVortane("--frames " + std::to_string(frames) + " --screenshot '" + path +
                                                   "' --settings '" + dir + "/motion.json' --data-dir '" + dir + "/data'");
        EXPECT_EQ(run.exitCode, 0) << run.output;
        auto image = engine::imagefile::load(path);
        EXPECT_TRUE(image) << run.output;
        return image;
    }
    std::string dir;
};

// The window takes fixed 1/60 s steps, so the shots show the same clip times as the headless
// gallery stepped here: after 2 frames the arms still hang, after 150 (2.5 s) the walker shambles
// with them held forward.
TEST_F(GalleryMotionScreenshotTest, WalkerIsDrawnInADifferentPoseLaterInTheRun) {
    AnimatedGallery gallery;
    ASSERT_TRUE(gallery.loaded());
    gallery.frames(2);
    const RectF early = gallery.partsOnScreen(40.0f);
    gallery.frames(148);
    const RectF region = unite(early, gallery.partsOnScreen(40.0f));
    ASSERT_GT(region.width, 60.0f);

    const auto first = shotAfter(2);
    const auto later = shotAfter(150);
    ASSERT_TRUE(first && later);
    ASSERT_EQ(first->width, 1280);
    ASSERT_EQ(later->height, 720);
    // The arms sweep through a good part of the figure's box.
    EXPECT_GT(changedPixels(*first, *later, region), 1500) << "walker region " << region.x << ", " << region.y << " "
                                                           << region.width << " x " << region.height;
    // Still parts of the scene stay put: the change is the walker's, not the whole picture's.
    EXPECT_LT(changedPixels(*first, *later, {240, 300, 160, 100}), 50) << "the red box moved too";
}

}  // namespace
