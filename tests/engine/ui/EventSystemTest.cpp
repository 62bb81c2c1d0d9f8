/*
 * Sends pointer and touch input to small canvases and checks which object is hit and which events
 * the probes hear, in order. Expected positions come from the centre-based rectangles, whose pixel
 * ranges stand beside them. Tests that add graphics call frame() before asking for a hit. The
 * gesture tests compare journal lines from press to release, so they fix the order of events as
 * well as their receivers.
 */
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/UiSpace.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using engine::Vector2;
using Lines = std::vector<std::string>;

// Screen 1000 x 500, canvas scale 1: canvas point (x, y) is screen pixel (500 + x, 250 + y).
class HitTest : public uitest::UiFixture {
protected:
    // Creation order matters: Front is a later sibling of Back and so is drawn over it. Child is
    // placed relative to Back's centre, so -100 puts it at pixel 400, and its width of 50 gives
    // 375 to 425.
    void SetUp() override {
        canvas = makeCanvas();
        back = makeImage(rectOf(canvas), "Back", {0, 0}, {400, 400});       // screen x 300..700
        child = makeImage(rectOf(back), "Child", {-100, 0}, {50, 50});      // x 375..425
        front = makeImage(rectOf(canvas), "Front", {50, 0}, {100, 100});    // x 500..600
        frame();
    }
    engine::Canvas* canvas = nullptr;
    engine::Image *back = nullptr, *child = nullptr, *front = nullptr;
};

TEST_F(HitTest, TopmostByDrawOrderWinsAndNonTargetsAreSkipped) {
    EXPECT_EQ(hitAt(550, 250), &front->object());  // a later sibling is on top
    EXPECT_EQ(hitAt(400, 250), &child->object());  // a child is on top of its parent
    EXPECT_EQ(hitAt(320, 250), &back->object());
    EXPECT_EQ(hitAt(50, 50), nullptr);
    // Front stays visible but no longer takes the pointer, so the hit falls through to Back.
    front->setRaycastTarget(false);
    EXPECT_EQ(hitAt(550, 250), &back->object());
    front->setEnabled(false);  // also leaves the draw list at the next pass
    frame();
    for (const auto& item : ui->drawList()) EXPECT_NE(item.graphic.get(), front);
}

TEST_F(HitTest, CanvasSortOrderGoesBeforeHierarchyAndANestedOverrideSortsOnItsOwn) {
    auto* later = makeCanvas("Later", 0);       // enabled after the first, sorted below it
    // Covers the whole screen, so whichever canvas sorts higher decides the hit at any point where
    // both have a graphic.
    auto* cover = makeImage(rectOf(later), "Cover", {0, 0}, {1000, 500});
    canvas->setSortOrder(5);
    frame();
    EXPECT_EQ(hitAt(550, 250), &front->object());
    canvas->setSortOrder(-1);
    frame();
    EXPECT_EQ(hitAt(550, 250), &cover->object());

    auto* popup = makeRect(rectOf(canvas), "Popup", {0, 0}, {1000, 500});
    auto* nested = popup->object().addComponent<engine::Canvas>();
    // With the override the nested canvas sorts by its own 10 against the other canvas's 0,
    // instead of going down with its root at -1.
    nested->setOverrideSorting(true);
    nested->setSortOrder(10);
    auto* dialog = makeImage(popup, "Dialog", {200, 0}, {100, 100});  // x 650..750
    frame();
    EXPECT_EQ(hitAt(700, 250), &dialog->object());  // above the other canvas although its root is below
    // The list runs from bottom to top, so the last item is the topmost one.
    EXPECT_EQ(ui->drawList().back().graphic.get(), dialog);
}

TEST_F(HitTest, CanvasGroupsLetThePointerThroughFadeAndDisableWidgets) {
    // Lies exactly over Front and is made later, so Front is reached only when the panel lets the
    // pointer through.
    auto* panel = makeRect(rectOf(canvas), "Panel", {50, 0}, {100, 100});
    auto* cover = makeImage(panel, "Cover", {0, 0}, {100, 100});
    auto* group = panel->object().addComponent<engine::CanvasGroup>();
    // Fading reaches the graphics below the group but does not stop them from taking hits.
    group->setAlpha(0.5f);
    frame();
    EXPECT_EQ(hitAt(550, 250), &cover->object());
    EXPECT_FLOAT_EQ(ui->drawList().back().alpha, 0.5f);

    group->setBlocksRaycasts(false);
    frame();
    EXPECT_EQ(hitAt(550, 250), &front->object());

    auto* badge = makeImage(panel, "Badge", {0, 0}, {20, 20});
    auto* own = badge->object().addComponent<engine::CanvasGroup>();
    // Cuts the badge off from the panel's group: it blocks the pointer again and is drawn at full
    // alpha, not at 0.5.
    own->setIgnoreParentGroups(true);
    frame();
    EXPECT_EQ(hitAt(550, 250), &badge->object());  // starts afresh below a group that blocks nothing
    EXPECT_FLOAT_EQ(ui->drawList().back().alpha, 1.0f);

    auto* button = front->object().addComponent<engine::Button>();
    int clicks = 0;
    button->onClick().add([&] { ++clicks; });
    own->setBlocksRaycasts(false);
    // This point is inside Front but outside the 20 pixel badge, and Cover above it lets the
    // pointer through, so the button gets the tap.
    tap(510, 210);
    EXPECT_EQ(clicks, 1);
    // The group sits on the button's own object and still applies to it. The count stays at 1.
    front->object().addComponent<engine::CanvasGroup>()->setInteractable(false);
    tap(510, 210);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button->isInteractable());
}

TEST_F(HitTest, MasksClipHitsAndMarkTheDrawListForScissoring) {
    auto* view = makeImage(rectOf(canvas), "View", {-300, 0}, {100, 100});  // x 150..250, y 200..300
    view->object().addComponent<engine::RectMask>();
    // Row's centre is 40 above View's centre at y 250, so it spans 290 plus or minus 30. The mask
    // ends at 300, and the part above that takes no hits.
    auto* row = makeImage(rectOf(view), "Row", {0, 40}, {100, 60});         // y 260..320, cut at 300
    frame();
    EXPECT_EQ(hitAt(200, 280), &row->object());
    EXPECT_EQ(hitAt(200, 310), nullptr);  // inside the row but outside the mask
    const auto& item = ui->drawList().back();
    ASSERT_EQ(item.graphic.get(), row);
    EXPECT_TRUE(item.clipped);
    // The rectangle is x, y, width and height in screen pixels, and it is the mask's area, not the
    // row's.
    EXPECT_EQ(item.clipRect, (engine::UiRect{150, 200, 100, 100}));
}

TEST_F(HitTest, AHitFilterLetsTouchesThroughTheHoleOverTheTarget) {
    auto* target = front->object().addComponent<engine::Button>();
    int clicks = 0;
    target->onClick().add([&] { ++clicks; });
    auto* mask = makeImage(rectOf(canvas), "GuideMask", {0, 0}, {1000, 500});
    auto* targetRect = rectOf(front);
    // True means the mask takes the hit. Inside the target the filter returns false and the search
    // goes on to what lies below. The rectangle is asked at each call, so targetRect must stay
    // alive as long as the filter is used.
    mask->setHitFilter([targetRect](Vector2 p) { return !engine::UiSpace::containsScreenPoint(*targetRect, p); });
    frame();
    EXPECT_EQ(hitAt(550, 250), &front->object());
    EXPECT_EQ(hitAt(320, 250), &mask->object());
    tap(550, 250);
    // Caught by the mask, so it adds no click.
    tap(320, 250);
    EXPECT_EQ(clicks, 1);
}

// An aim pad over the whole screen with a fire button on it: the pad turns on drags, the button
// works on down and up.
class GestureTest : public uitest::UiFixture {
protected:
    // Fire is made after Pad and therefore lies on top of it, so a press at the centre goes to
    // Fire and one further out goes to Pad.
    void SetUp() override {
        auto* canvas = makeCanvas();
        pad = probe(makeImage(rectOf(canvas), "Pad", {0, 0}, {1000, 500}), "pad");
        fire = tapProbe(makeImage(rectOf(canvas), "Fire", {0, 0}, {100, 100}), "fire");  // x 450..550
        frame();
    }
    uitest::Probe* pad = nullptr;
    uitest::TapProbe* fire = nullptr;
};

// The object under the press owns the whole gesture. The pointer travels 300 pixels over the pad,
// which hears nothing, while Fire gets the release although it happens outside it.
TEST_F(GestureTest, PressingTheButtonNeverDragsThePadAndTheButtonHearsItsRelease) {
    press(500, 250);
    moveTo(600, 250);
    moveTo(800, 260);
    release(800, 260);
    EXPECT_EQ(gestureLines(), (Lines{"fire.down", "fire.up"}));  // no click: released elsewhere
    EXPECT_EQ(pad->dragSum, Vector2(0.0f));
}

TEST_F(GestureTest, ADragStartedOnThePadStaysWithThePadOverTheButton) {
    press(200, 250);
    moveTo(300, 250);
    moveTo(500, 250);
    release(500, 250);
    EXPECT_EQ(gestureLines(), (Lines{"pad.down", "pad.begin", "pad.up", "pad.end"}));
    // From 200 to 500, counting the movement that led up to the start of the drag.
    EXPECT_EQ(pad->dragSum, Vector2(300, 0));
}

TEST_F(GestureTest, DragBeginsAtTheThresholdAndTheDragsAddUpToTheWholeMovement) {
    press(200, 250);
    moveTo(205, 250);
    moveTo(209, 254);  // 9.8 px from the press: still a tap
    EXPECT_EQ(gestureLines(), (Lines{"pad.down"}));
    // 12 pixels from the press, which is over the threshold. The distance is taken from the press
    // point and not summed over the moves.
    moveTo(212, 250);
    moveTo(230, 240);
    EXPECT_EQ(gestureLines(), (Lines{"pad.down", "pad.begin"}));
    // From (200, 250) to (230, 240), so the movement made before the drag began is included.
    EXPECT_EQ(pad->dragSum, Vector2(30, -10));
    // Set before the next press, whose 50 pixels of movement are then too few to start a drag.
    events->setDragThreshold(100);
    release(230, 240);
    press(200, 250);
    moveTo(250, 250);
    release(250, 250);
    EXPECT_EQ(journal.back(), "pad.click");  // under the larger threshold it stays a tap
}

TEST_F(GestureTest, ATapThatMovedWithinTheFrameReportsThatMovementWithTheClick) {
    // All three inputs are queued before a frame runs, so press, move and release are handled
    // together. The one pixel of movement must still arrive with the click.
    input->pointerDown(500, 250);
    input->pointerMove(501, 250);
    input->pointerUp(501, 250);
    frame();  // the whole tap within one frame still clicks
    EXPECT_EQ(gestureLines(), (Lines{"fire.down", "fire.up", "fire.click"}));
    EXPECT_EQ(fire->lastDelta, Vector2(1, 0));
}

TEST_F(GestureTest, EachFingerIsItsOwnGesture) {
    input->touchDown(1, 500, 250);  // holds fire
    input->touchDown(2, 100, 100);  // turns the view
    frame();
    // 60 pixels starts a drag for finger 2 alone. Finger 1 has not moved, so lifting it still
    // clicks Fire while the other drag goes on.
    input->touchMove(2, 160, 100);
    frame();
    input->touchUp(1, 500, 250);
    frame();
    input->touchUp(2, 160, 100);
    frame();
    // The pad is released over itself, so it hears the drop too.
    EXPECT_EQ(gestureLines(), (Lines{"fire.down", "pad.down", "pad.begin", "fire.up", "fire.click", "pad.up", "pad.drop", "pad.end"}));
    EXPECT_EQ(pad->dragSum, Vector2(60, 0));
    EXPECT_FALSE(events->isPointerOverUi(engine::PointerSource::Touch, 1));  // lifted fingers hover nothing
}

TEST_F(GestureTest, TheSecondaryButtonIsAGestureOfItsOwnAndDoesNotClickWidgets) {
    auto* button = fire->object().addComponent<engine::Button>();
    int clicks = 0;
    button->onClick().add([&] { ++clicks; });
    // The last argument picks the secondary button. The probe hears a full click from it, but the
    // Button widget does not count it.
    press(500, 250, 1);
    release(500, 250, 1);
    EXPECT_EQ(gestureLines(), (Lines{"fire.down", "fire.up", "fire.click"}));
    EXPECT_EQ(clicks, 0);
}

class DragDropTest : public uitest::UiFixture {};

TEST_F(DragDropTest, DropReachesTheTargetBeforeTheSourceHearsTheDragEnd) {
    auto* canvas = makeCanvas();
    probe(makeImage(rectOf(canvas), "Bag", {-200, 0}, {100, 100}), "bag");    // x 250..350
    probe(makeImage(rectOf(canvas), "Slot", {200, 0}, {100, 100}), "slot");   // x 650..750
    frame();
    press(300, 250);
    // The drag begins over empty space between the two images, so it depends on distance and not
    // on having a target.
    moveTo(500, 250);
    moveTo(700, 250);
    release(700, 250);
    EXPECT_EQ(gestureLines(), (Lines{"bag.down", "bag.begin", "bag.up", "slot.drop", "bag.end"}));
}

// Moving onto Cell does not leave Panel, because a child counts as part of its parent. The jump to
// Other then exits from the inside out before it enters the new object.
TEST_F(DragDropTest, EnterAndExitFollowThePointerAlongTheParentChain) {
    auto* canvas = makeCanvas();
    auto* panel = makeImage(rectOf(canvas), "Panel", {0, 0}, {400, 400});
    probe(panel, "panel");
    probe(makeImage(rectOf(panel), "Cell", {-100, 0}, {50, 50}), "cell");  // x 375..425
    probe(makeImage(rectOf(canvas), "Other", {300, 0}, {100, 100}), "other");  // x 750..850
    frame();
    moveTo(320, 250);
    moveTo(400, 250);
    moveTo(800, 250);
    EXPECT_EQ(journal, (Lines{"panel.enter", "cell.enter", "cell.exit", "panel.exit", "other.enter"}));
    EXPECT_TRUE(events->isPointerOverUi());
    moveTo(10, 10);
    EXPECT_FALSE(events->isPointerOverUi());
}

}  // namespace
