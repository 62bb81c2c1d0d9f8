// The chapter strip of the hub in the shipped game: a drag past the first or the last open
// chapter springs back, a short drag snaps back, a long one moves one chapter, the wheel moves
// exactly one, and from the fourth chapter on the card leaving one end goes to the other.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/PointerEvent.h"
#include "engine/ui/RectTransform.h"
#include "game/menu/carousel/CenterOnChild_byDoTween.h"
#include "game/menu/hub/UiMainPanel.h"
#include "tests/game/menu/MenuRun.h"

namespace {

using menutest::MenuRun;

// One step of a scripted walk over the strip, done once the previous snap has ended.
using Step = std::function<void(UiMainPanel&, CenterOnChild_byDoTween&)>;

class ChapterStripRun : public MenuRun {
protected:
    // Plays from `record` and runs `steps` on the hub's strip, each 0.7 s after the last (a snap
    // takes 0.5 s), from 0.6 s after the hub came up.
    bool walk(const PlayerInfo& record, const std::vector<Step>& steps) {
        std::size_t next = 0;
        double at = 0.6;
        play(record, 2.0 + 0.7 * static_cast<double>(steps.size()), [&](engine::Application& app) {
            UiMainPanel* h = hub(app);
            if (!h || next >= steps.size() || menuSeconds(app) < at) return;
            auto* strip = h->object().getComponentInChildren<CenterOnChild_byDoTween>(true);
            ASSERT_NE(strip, nullptr);
            SCOPED_TRACE("step " + std::to_string(next));
            steps[next++](*h, *strip);
            at += 0.7;
        });
        return next == steps.size();
    }
    // A drag of the strip by `dx` pixels of content movement: begin, the scroll view's move, end.
    static void drag(CenterOnChild_byDoTween& strip, float dx) {
        engine::PointerEvent begin;
        begin.position = {640.0f, 560.0f};
        strip.onBeginDrag(begin);
        engine::RectTransform* content = engine::RectTransform::of(*strip.currentItem()->parent());
        content->setAnchoredPosition({content->anchoredPosition().x + dx, content->anchoredPosition().y});
        engine::PointerEvent end = begin;
        end.position.x += dx;
        strip.onEndDrag(end);
    }
    // A turn of the mouse wheel over the strip (up is positive).
    static void wheel(CenterOnChild_byDoTween& strip, float y) {
        engine::PointerEvent e;
        e.scrollDelta = {0.0f, y};
        strip.onScroll(e);
    }
};

TEST_F(ChapterStripRun, AtTheEndsADragSpringsBackAndAShortOneSnapsBack) {
    PlayerInfo record = freshSave();
    record.wave = 23;  // chapter 3 of 3
    float start = 0.0f;
    ASSERT_TRUE(walk(record, {
        [&](UiMainPanel& h, CenterOnChild_byDoTween& s) {
            ASSERT_EQ(h.section(), 3);
            start = s.contentX();
            EXPECT_FLOAT_EQ(start, s.childrenPos()[2]);
            drag(s, -400.0f);  // towards chapter 4, which is not open
        },
        [&](UiMainPanel& h, CenterOnChild_byDoTween& s) {
            EXPECT_EQ(h.section(), 3);
            EXPECT_NEAR(s.contentX(), start, 0.5f) << "sprang back";
            drag(s, 200.0f);  // less than half a card
        },
        [&](UiMainPanel& h, CenterOnChild_byDoTween& s) {
            EXPECT_EQ(h.section(), 3);
            EXPECT_NEAR(s.contentX(), start, 0.5f) << "snapped back";
            drag(s, 400.0f);  // back one chapter
        },
        [&](UiMainPanel& h, CenterOnChild_byDoTween& s) {
            EXPECT_EQ(h.section(), 2);
            EXPECT_NEAR(s.contentX(), s.childrenPos()[1], 0.5f);
            wheel(s, 1.0f);  // the wheel up: one back
        },
        [&](UiMainPanel& h, CenterOnChild_byDoTween& s) {
            EXPECT_EQ(h.section(), 1);
            EXPECT_NEAR(s.contentX(), s.childrenPos()[0], 0.5f) << "never left between cards";
            wheel(s, 1.0f);  // at the first chapter: springs back
        },
        [&](UiMainPanel& h, CenterOnChild_byDoTween& s) {
            EXPECT_EQ(h.section(), 1);
            EXPECT_NEAR(s.contentX(), s.childrenPos()[0], 0.5f);
            wheel(s, -1.0f);  // the wheel down: one forward
        },
        [&](UiMainPanel& h, CenterOnChild_byDoTween&) { EXPECT_EQ(h.section(), 2); },
    }));
}

// Chapter 8 of 8: stepping back, the strip is far left (below -720), so the card at the right end
// moves to the left end.
TEST_F(ChapterStripRun, FromTheFourthChapterOnCardsRecycle) {
    PlayerInfo record = freshSave();
    record.wave = 88;
    std::string firstBefore;
    ASSERT_TRUE(walk(record, {
        [&](UiMainPanel& h, CenterOnChild_byDoTween& s) {
            ASSERT_EQ(h.section(), 8);
            firstBefore = s.currentItem()->parent()->children().front()->name();
            s.stepChapter(-1);
        },
        [&](UiMainPanel& h, CenterOnChild_byDoTween& s) {
            EXPECT_EQ(h.section(), 7);
            const auto& cards = s.currentItem()->parent()->children();
            EXPECT_EQ(cards.front()->name(), "Card4") << "the right end's card went to the left end";
            EXPECT_NE(cards.front()->name(), firstBefore);
            // Card1 sits where chapter 7's card goes (card 2 was chapter 8's).
            EXPECT_EQ(s.currentItem()->name(), "Card1") << "the centre mark moved one card left";
        },
    }));
}

}  // namespace
