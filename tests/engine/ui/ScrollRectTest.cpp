/*
 * Simulates a mouse on a scrolling list and follows the content's anchored y, which is 0 at the
 * top and grows as the list moves up. With 1000 units of content in a 200 unit view, the furthest
 * regular position is 800. The press, move, release and wheel steps come from the fixture, and
 * frames run between them so that gliding and springing back can advance.
 */
#include <cmath>

#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using engine::Vector2;

// A 200 x 200 view (screen x 400..600, y 150..350) over a 1000-tall list that starts at its top.
class ScrollRectTest : public uitest::UiFixture {
protected:
    void SetUp() override {
        auto* canvas = makeCanvas();
        auto* view = makeImage(rectOf(canvas), "View", {0, 0}, {200, 200});
        view->object().addComponent<engine::RectMask>();
        content = engine::RectTransform::create(world, "Content", rectOf(view));
        // Anchored and pivoted at the view's top edge, so anchored y is directly the distance
        // scrolled. The zero width delta makes the content as wide as the view.
        content->setAnchors({0, 1}, {1, 1});
        content->setPivot({0.5f, 1});
        content->setSizeDelta({0, 1000});
        scroll = view->object().addComponent<engine::ScrollRect>();
        scroll->setContent(content);
        scroll->setHorizontal(false);
        frame();
    }
    // Drags from (500, 200) up by `pixels`, `steps` frames, and lets go.
    void flick(float pixels, int steps) {
        press(500, 200);
        for (int i = 1; i <= steps; ++i) moveTo(500, 200 + pixels * i / steps);
        release(500, 200 + pixels);
    }
    float y() const { return content->anchoredPosition().y; }

    engine::RectTransform* content = nullptr;
    engine::ScrollRect* scroll = nullptr;
};

TEST_F(ScrollRectTest, ContentFollowsTheDragAndGlidesToAStopAfterwards) {
    EXPECT_FLOAT_EQ(scroll->normalizedPosition(1), 1.0f);  // showing the top
    press(500, 200);
    for (int i = 1; i <= 5; ++i) moveTo(500, 200 + 20 * i);
    EXPECT_FLOAT_EQ(y(), 100);  // the whole movement since the press
    release(500, 300);
    EXPECT_GT(scroll->velocity().y, 0.0f);
    const float atRelease = y();
    frame();
    EXPECT_GT(y(), atRelease);  // glides on
    // The cap of 600 frames ends the loop if the glide does not stop. The velocity has to reach
    // exactly zero, not just become small.
    for (int i = 0; i < 600 && scroll->velocity() != Vector2(0.0f); ++i) frame();
    EXPECT_EQ(scroll->velocity(), Vector2(0.0f));
    const float stopped = y();
    frame();
    EXPECT_EQ(y(), stopped);
    EXPECT_GE(stopped, 0.0f);
    EXPECT_LE(stopped, 800.0f);
}

TEST_F(ScrollRectTest, APressOrStopMovementEndsTheGlide) {
    flick(100, 5);
    frame();
    ASSERT_GT(scroll->velocity().y, 0.0f);
    press(450, 200);
    EXPECT_EQ(scroll->velocity(), Vector2(0.0f));
    const float held = y();
    frame();
    EXPECT_EQ(y(), held);
    release(450, 200);
    flick(100, 5);
    scroll->stopMovement();
    const float stopped = y();
    frame();
    EXPECT_EQ(y(), stopped);
}

TEST_F(ScrollRectTest, PulledPastTheTopItGivesLessAndSpringsBack) {
    // Without inertia, the movement after the release comes from the spring alone.
    scroll->setInertia(false);
    press(500, 300);
    moveTo(500, 250);
    moveTo(500, 200);  // 100 px down from the top
    EXPECT_LT(y(), 0.0f);
    EXPECT_GT(y(), -100.0f);  // resists
    release(500, 200);
    for (int i = 0; i < 60; ++i) frame();
    EXPECT_NEAR(y(), 0.0f, 0.5f);

    scroll->setMovementType(engine::ScrollRect::MovementType::Clamped);
    press(500, 300);
    moveTo(500, 200);
    // Clamped allows no overshoot at all, so the same pull leaves the content exactly at the top.
    EXPECT_EQ(y(), 0.0f);
    release(500, 200);
}

TEST_F(ScrollRectTest, TheWheelScrollsTheViewUnderTheMouse) {
    moveTo(500, 250);
    input->scroll(0, -2);  // two steps towards the player: further down the list
    frame();
    // Two steps give 40, so one step moves the list by 20. The 5 steps back would lead to 40 - 100
    // = -60, which clamping holds at 0.
    EXPECT_FLOAT_EQ(y(), 40);
    scroll->setMovementType(engine::ScrollRect::MovementType::Clamped);
    input->scroll(0, 5);
    frame();
    EXPECT_FLOAT_EQ(y(), 0);  // not past the top
    moveTo(50, 50);
    input->scroll(0, -2);  // not over the view
    frame();
    EXPECT_FLOAT_EQ(y(), 0);
}

TEST_F(ScrollRectTest, NormalizedPositionMovesTheContentEndToEnd) {
    std::vector<Vector2> reports;
    scroll->onValueChanged().add([&](Vector2 n) { reports.push_back(n); });
    scroll->setNormalizedPosition(1, 0.0f);
    // Position 1 is the top and 0 the bottom, so y is (1 - n) * 800; 0.25 gives 600.
    EXPECT_FLOAT_EQ(y(), 800.0f);
    scroll->setNormalizedPosition(1, 0.25f);
    EXPECT_FLOAT_EQ(y(), 600.0f);
    // Each call reports once and straight away, as no frame has run.
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_FLOAT_EQ(reports.back().y, 0.25f);
}

}  // namespace
