// The menu widgets, stepped by hand on a 1280 x 720 screen: the bobbing icon, the sweeping shine
// and the drag carousel with its clamp, scales and glide.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerEvent.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "engine/visual/Screen.h"
#include "game/menu/widgets/UIDragComp.h"
#include "game/menu/widgets/UpgradeIconMove.h"
#include "game/menu/widgets/WeaponMakMove.h"

namespace {

// Steps a bare world in frames of a sixtieth of a second and reads positions, scales and alpha
// after a known number of them. Widgets are added to a hidden object, given what they need and
// then shown, because they take their starting state when they become active. The carousel gets
// its drag events by direct calls to its handlers, so no pointer input or hit testing takes part.
constexpr double kFrame = 1.0 / 60.0;

class WidgetsTest : public testing::Test {
protected:
    void SetUp() override {
        // The tweens and the UI system are put into the world before a test adds its widgets,
        // which are moved by them.
        engine::Tweens::of(world);
        engine::UiSystem::install(world);
    }
    void run(double seconds) {
        // Rounded, not cut off: a third of a second divided by the frame may land just under 20,
        // and a lost frame would leave a tween short of its end.
        for (long n = std::lround(seconds / kFrame); n > 0; --n) world.step(kFrame);
    }
    engine::World world;
};

TEST_F(WidgetsTest, TheUpgradeIconBobsBetweenItsHeightsAndRestartsWhenShownAgain) {
    engine::Object* icon = world.createObject("Icon");
    icon->setActive(false);
    auto* bob = icon->addComponent<UpgradeIconMove>();
    icon->setActive(true);
    EXPECT_EQ(icon->transform().position(), bob->startpos);
    run(1.0 / 3.0);
    EXPECT_NEAR(icon->transform().localPosition().y, 281.0f, 0.01f);
    EXPECT_NEAR(icon->transform().localPosition().x, 126.7f, 0.01f);
    // Each leg is made when the one before ends, inside the tween pass, so it first moves in the
    // next frame: a frame later per leg.
    run(1.0 / 3.0 + kFrame);
    EXPECT_NEAR(icon->transform().localPosition().y, 225.0f, 0.01f);
    run(1.0 / 6.0);  // half way up again
    const float middle = icon->transform().localPosition().y;
    EXPECT_GT(middle, 225.0f);
    EXPECT_LT(middle, 281.0f);
    icon->setActive(false);
    run(0.5);
    // The height holds through half a second of stepping, so hiding stops the movement itself and
    // not just the drawing.
    EXPECT_FLOAT_EQ(icon->transform().localPosition().y, middle) << "hidden, it stops";
    icon->setActive(true);
    EXPECT_EQ(icon->transform().position(), bob->startpos) << "shown again, from the start";
    // No extra frame is needed this time: the first leg is made when the icon is shown, not inside
    // the tween pass.
    run(1.0 / 3.0);
    EXPECT_NEAR(icon->transform().localPosition().y, 281.0f, 0.01f);
}

TEST_F(WidgetsTest, TheShineSweepsItsParentInOneSecondThenRestsOneSecond) {
    auto* area = engine::RectTransform::create(world, "Area");
    area->setSizeDelta({300.0f, 80.0f});
    auto* shineRect = engine::RectTransform::create(world, "Shine", area);
    shineRect->setSizeDelta({100.0f, 80.0f});
    engine::Object& shine = shineRect->object();
    shine.setActive(false);
    auto* group = shine.addComponent<engine::CanvasGroup>();
    auto* sweep = shine.addComponent<WeaponMakMove>();
    shine.setActive(true);
    // Half the parent plus half the shine, 150 + 50, so the sweep starts and ends with the shine
    // just outside its parent.
    EXPECT_FLOAT_EQ(sweep->Movex, 200.0f);
    EXPECT_FLOAT_EQ(shine.transform().localPosition().x, -200.0f);
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
    run(0.5);
    EXPECT_NEAR(shine.transform().localPosition().x, 0.0f, 0.5f) << "linear";
    run(0.5);
    EXPECT_NEAR(shine.transform().localPosition().x, 200.0f, 0.01f);
    EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
    run(0.9);
    EXPECT_FLOAT_EQ(group->alpha(), 0.0f) << "resting";
    // This reaches 2.1 seconds, a tenth into the second sweep. At 400 units a second the shine is
    // then near -160, still left of -150.
    run(0.2);
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f) << "the next sweep";
    EXPECT_LT(shine.transform().localPosition().x, -150.0f);
}

// Five items 300 apart in a strip, the marker at the screen's centre.
class DragCarouselTest : public WidgetsTest {
protected:
    void SetUp() override {
        WidgetsTest::SetUp();
        marker = world.createObject("Center");
        marker->transform().setPosition({640.0f, 360.0f, 0.0f});
        strip = world.createObject("Content");
        strip->transform().setPosition({640.0f, 360.0f, 0.0f});
        area = world.createObject("DragArea");
        // Hidden until the strip, the marker and the items are set, since the widget looks for its
        // ends and its selection when it starts.
        area->setActive(false);
        drag = area->addComponent<UIDragComp>();
        drag->contant = strip;
        drag->center = marker;
        for (int i = 0; i < 5; ++i) {
            engine::Object* item = world.createObject("Item" + std::to_string(i), &strip->transform());
            item->transform().setLocalPosition({300.0f * static_cast<float>(i), 0.0f, 0.0f});
            drag->objs.push_back(item);
        }
        area->setActive(true);
        world.step(kFrame);
    }
    float x(int i) const { return drag->objs[static_cast<std::size_t>(i)]->transform().position().x; }
    void leftDrag(float dx, int button = 0) {
        engine::PointerEvent e;
        e.button = button;
        e.delta = {dx, 0.0f};
        drag->onDrag(e);
    }
    void endDrag(int button = 0) {
        engine::PointerEvent e;
        e.button = button;
        drag->onEndDrag(e);
    }
    engine::Object* marker = nullptr;
    engine::Object* strip = nullptr;
    engine::Object* area = nullptr;
    UIDragComp* drag = nullptr;
};

TEST_F(DragCarouselTest, TheEndsAndTheSelectionAreFoundWhenItStarts) {
    EXPECT_EQ(drag->leftTrans.get(), drag->objs[0].get());
    EXPECT_EQ(drag->rightTrans.get(), drag->objs[4].get());
    EXPECT_EQ(drag->select(), drag->objs[0].get());
    EXPECT_EQ(drag->selcetIndex(), 0);
    EXPECT_EQ(drag->objCount(), 5);
}

TEST_F(DragCarouselTest, DraggingStopsAQuarterScreenPastTheCentre) {
    // Far more than the strip may travel: item 0 would land at 5640 but is held at 960. The drag
    // back is cut the same way, with item 4 held at 320.
    leftDrag(5000.0f);
    EXPECT_FLOAT_EQ(x(0), 640.0f + 1280 / 4) << "the leftmost item a quarter screen right of the centre";
    leftDrag(-50000.0f);
    EXPECT_FLOAT_EQ(x(4), 640.0f - 1280 / 4) << "the rightmost item a quarter screen left of it";
    EXPECT_EQ(drag->select(), drag->objs[4].get());
    const float before = x(0);
    leftDrag(300.0f, 1);  // the right button moves nothing
    EXPECT_FLOAT_EQ(x(0), before);
}

TEST_F(DragCarouselTest, ItemsShrinkWithTheirDistanceFromTheMarker) {
    drag->ScaleTheSize();
    EXPECT_FLOAT_EQ(drag->objs[0]->transform().localScale().x, 1.0f) << "on the marker";
    // The loss is 0.35 at half a screen, 640 units, and in proportion before that: 300 units away
    // gives about 0.836. Item 3 is 900 away and stays at 0.65.
    EXPECT_FLOAT_EQ(drag->objs[1]->transform().localScale().x, 1.0f - 0.35f * 300.0f / 640.0f);
    EXPECT_FLOAT_EQ(drag->objs[3]->transform().localScale().x, 0.65f) << "half a screen away or more";
    EXPECT_FLOAT_EQ(drag->objs[4]->transform().localScale().x, 0.65f);
}

TEST_F(DragCarouselTest, AfterTheDragTheNearestItemGlidesOntoTheMarker) {
    // The items then stand at 220, 520, 820 and so on, so item 1 wins with 120 against 180 for
    // item 2.
    leftDrag(-420.0f);  // item 1 is now 120 left of the centre, the nearest
    EXPECT_EQ(drag->select(), drag->objs[1].get());
    EXPECT_FLOAT_EQ(x(1) - 640.0f, -120.0f);
    endDrag();  // the glide's first step comes at once
    EXPECT_NEAR(x(1) - 640.0f, -120.0f * 0.7f, 0.01f);
    world.step(kFrame);
    EXPECT_NEAR(x(1) - 640.0f, -120.0f * 0.49f, 0.01f) << "30 % of the remaining way each frame";
    run(1.0);
    // Covering a share of the remaining way does not land exactly on the marker, so the glide ends
    // once it is within kSnapStop.
    EXPECT_LE(std::fabs(x(1) - 640.0f), UIDragComp::kSnapStop);
    EXPECT_FALSE(drag->moveToCenter.running());
}

TEST_F(DragCarouselTest, NothingNearTheMarkerMeansNoGlide) {
    // The whole strip moved far off: no item within 999 units of the marker.
    strip->transform().setPosition({640.0f, 360.0f + 5000.0f, 0.0f});
    // A small drag makes the carousel choose again. The strip is off vertically while item 0 is
    // almost level with the marker in x, so the distance must count height too.
    leftDrag(1.0f);
    EXPECT_EQ(drag->select(), nullptr);
    endDrag();
    EXPECT_FALSE(drag->moveToCenter.running());
    // One more frame after the end of the drag, to show that stepping on with no selection does no
    // harm.
    world.step(kFrame);
}

}  // namespace
