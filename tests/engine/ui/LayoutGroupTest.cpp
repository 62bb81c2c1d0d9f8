/*
 * Pins down where the row, column and grid groups put their children, how a fitter resizes the
 * group, and when layout runs again. Each test adds a layout component to the fixture's group,
 * creates children in order, and calls frame() so that layout runs before positions are read.
 * Expected rects are in screen pixels with y pointing up, so a child at the top has the larger y.
 * In the calls that take an axis, 0 is horizontal and 1 is vertical.
 */
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using engine::RectTransform;
using engine::UiRect;
using engine::Vector2;

// A 400 x 100 group at the centre of a 1000 x 500 screen: screen x 300..700, y 200..300.
class LayoutGroupTest : public uitest::UiFixture {
protected:
    void SetUp() override {
        canvas = makeCanvas();
        group = makeRect(rectOf(canvas), "Group", {0, 0}, {400, 100});
    }
    // Creation order is layout order and also the index into children, which the tests rely on
    // when they name a child by number. The image gives the child a graphic besides its rect.
    RectTransform* child(Vector2 size) {
        auto* rt = makeRect(group, "Child" + std::to_string(children.size()), {0, 0}, size);
        rt->object().addComponent<engine::Image>();
        children.push_back(rt);
        return rt;
    }
    // Builds the screen rect from two opposite corners, lower left and upper right, which is
    // enough while nothing is rotated. The object's name is added to a failure because one test
    // checks several children.
    void expectAt(const RectTransform* rt, UiRect want) {
        const auto c = rt->worldCorners();
        const UiRect got = UiRect::fromMinMax(Vector2(c[0]), Vector2(c[2]));
        EXPECT_NEAR(got.x, want.x, 1e-2) << rt->object().name();
        EXPECT_NEAR(got.y, want.y, 1e-2) << rt->object().name();
        EXPECT_NEAR(got.width, want.width, 1e-2) << rt->object().name();
        EXPECT_NEAR(got.height, want.height, 1e-2) << rt->object().name();
    }

    engine::Canvas* canvas = nullptr;
    RectTransform* group = nullptr;
    std::vector<RectTransform*> children;
};

TEST_F(LayoutGroupTest, HorizontalRowKeepsChildSizesWithPaddingSpacingAndAlignment) {
    auto* row = group->object().addComponent<engine::HorizontalLayoutGroup>();
    row->setPadding({20, 0, 5, 0});
    row->setSpacing(10);
    row->setChildForceExpand(0, false);
    row->setChildForceExpand(1, false);
    child({50, 30});
    child({80, 40});
    child({60, 20});
    frame();
    // Padding is left 20, right 0, top 5, bottom 0. The first child starts at 300 + 20 = 320 and
    // hangs from y = 295, so its bottom is 295 - 30 = 265. The next starts at 320 + 50 + 10 = 380.
    expectAt(children[0], {320, 265, 50, 30});
    expectAt(children[1], {380, 255, 80, 40});
    expectAt(children[2], {470, 275, 60, 20});
    row->setChildAlignment(engine::TextAnchor::LowerRight);
    frame();
    // The children and gaps take 50 + 80 + 60 + 20 = 210 of the 380 left by the padding. The spare
    // 170 moves the first child from 320 to 490, and the last one ends at the right edge, 700.
    expectAt(children[2], {640, 200, 60, 20});
    expectAt(children[0], {490, 200, 50, 30});  // 170 spare after the 20 padding
}

TEST_F(LayoutGroupTest, HorizontalRowControllingSizesSharesTheRoomOut) {
    auto* row = group->object().addComponent<engine::HorizontalLayoutGroup>();
    row->setSpacing(10);
    row->setChildControl(0, true);
    row->setChildControl(1, true);
    // These sizes must not show in the result, because the row controls both axes.
    for (int i = 0; i < 3; ++i) child({1, 1});
    children[1]->object().addComponent<engine::LayoutElement>()->setPreferredSize(0, 60);
    frame();
    // 380 of room: 60 preferred, the other 320 shared by three forced-flexible children.
    const float share = 320.0f / 3.0f;
    expectAt(children[0], {300, 200, share, 100});
    expectAt(children[1], {300 + share + 10, 200, 60 + share, 100});
    // The start is 300 + share + 10 + (60 + share) + 10, which gives the 80 here.
    expectAt(children[2], {300 + 2 * share + 80, 200, share, 100});
}

TEST_F(LayoutGroupTest, VerticalColumnGivesFlexibleChildrenTheSpareHeight) {
    auto* column = group->object().addComponent<engine::VerticalLayoutGroup>();
    column->setPadding({0, 0, 10, 10});
    column->setSpacing(5);
    column->setChildControl(0, true);
    column->setChildControl(1, true);
    column->setChildForceExpand(1, false);
    const float heights[] = {20, 30, 10};
    for (float h : heights) child({1, 1})->object().addComponent<engine::LayoutElement>()->setPreferredSize(1, h);
    children[1]->object().getComponent<engine::LayoutElement>()->setFlexibleSize(1, 1);
    frame();
    // Top padding puts the first child's top at 290. Going down, each child is followed by a gap
    // of 5, and the last one ends at 210, just above the bottom padding of 10.
    expectAt(children[0], {300, 270, 400, 20});
    expectAt(children[1], {300, 225, 400, 40});  // 80 of room, 70 used: the flexible one takes 10 more
    expectAt(children[2], {300, 210, 400, 10});
}

TEST_F(LayoutGroupTest, GridFillsRowsFromItsStartCornerWithAFixedColumnCount) {
    group->setSizeDelta({400, 200});  // y 150..350
    auto* grid = group->object().addComponent<engine::GridLayoutGroup>();
    grid->setCellSize({100, 50});
    grid->setSpacing({10, 10});
    grid->setConstraint(engine::GridLayoutGroup::Constraint::FixedColumnCount);
    grid->setConstraintCount(3);
    for (int i = 0; i < 5; ++i) child({7, 7});
    frame();
    // One cell and its gap take 110 across and 60 down, so the third column starts at 300 + 2 *
    // 110 = 520 and the second row lies at 300 - 60 = 240.
    expectAt(children[0], {300, 300, 100, 50});
    expectAt(children[2], {520, 300, 100, 50});
    expectAt(children[3], {300, 240, 100, 50});
    expectAt(children[4], {410, 240, 100, 50});
    grid->setStartCorner(engine::GridLayoutGroup::Corner::LowerRight);
    frame();
    // The cells still fill the same block at the group's upper left. Only the order of filling
    // turns round, from the lower right cell leftwards and then up.
    expectAt(children[0], {520, 240, 100, 50});
    expectAt(children[4], {410, 300, 100, 50});
}

TEST_F(LayoutGroupTest, AFitterGrowsTheContentWithItsRows) {
    auto* grid = group->object().addComponent<engine::GridLayoutGroup>();
    grid->setConstraint(engine::GridLayoutGroup::Constraint::FixedColumnCount);
    grid->setConstraintCount(2);
    grid->setCellSize({100, 100});
    group->object().addComponent<engine::ContentSizeFitter>()->setFit(1, engine::ContentSizeFitter::Fit::PreferredSize);
    for (int i = 0; i < 5; ++i) child({1, 1});
    frame();
    // Five children in two columns need three rows of 100. Seven need four, and an inactive child
    // no longer counts, which brings it back to three.
    EXPECT_FLOAT_EQ(group->size().y, 300);
    child({1, 1});
    child({1, 1});
    frame();
    EXPECT_FLOAT_EQ(group->size().y, 400);
    children[6]->object().setActive(false);
    frame();
    EXPECT_FLOAT_EQ(group->size().y, 300);
}

TEST_F(LayoutGroupTest, LayoutRunsOnlyWhenSomethingItDependsOnChanged) {
    auto* row = group->object().addComponent<engine::HorizontalLayoutGroup>();
    row->setChildForceExpand(0, false);
    child({50, 50});
    child({50, 50});
    auto* loose = child({30, 30});
    // This child is also children[2], but the row must neither place it nor leave room for it.
    loose->object().addComponent<engine::LayoutElement>()->setIgnoreLayout(true);
    loose->setAnchoredPosition({-150, 0});
    frame();
    expectAt(children[1], {350, 250, 50, 50});
    children[1]->transform().setLocalPosition({0, 0, 0});  // moved by hand: no layout reason to undo it
    frame();
    frame();
    // Local zero is the group's centre, screen x 500. Two frames pass to show that layout does not
    // come back later and undo the move.
    EXPECT_NEAR(children[1]->transform().position().x, 500, 1e-3);
    children[0]->setSizeDelta({60, 50});  // a child's size changed: the row is laid out again
    frame();
    expectAt(children[1], {360, 250, 50, 50});
    expectAt(loose, {335, 235, 30, 30});  // ignored by the layout, left where it was put
}

}  // namespace
