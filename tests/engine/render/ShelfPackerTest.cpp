/*
 * Fills a small page with rectangles of varied sizes and checks each new slot against the page
 * edges and all earlier slots. It goes on until the packer refuses one, then checks that clearing
 * makes the page usable from its corner again.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/ShelfPacker.h"

namespace {

TEST(ShelfPacker, PlacesWithoutOverlapUntilFullThenRefuses) {
    engine::ShelfPacker packer(64, 64, 1);
    struct Placed {
        int x, y, w, h;
    };
    std::vector<Placed> placed;
    for (int i = 0; i < 100; ++i) {
        // Widths run from 5 to 15 and heights from 6 to 14, starting with 5 x 6 and 12 x 11.
        const int w = 5 + (i * 7) % 11, h = 6 + (i * 5) % 9;
        auto slot = packer.insert(w, h);
        if (!slot) break;
        EXPECT_LE(slot->x + w, 64);
        EXPECT_LE(slot->y + h, 64);
        for (const Placed& p : placed) {
            const bool apart = slot->x >= p.x + p.w || p.x >= slot->x + w || slot->y >= p.y + p.h || p.y >= slot->y + h;
            EXPECT_TRUE(apart) << "slot " << i << " overlaps";
        }
        placed.push_back({slot->x, slot->y, w, h});
    }
    EXPECT_GT(placed.size(), 15u);
    EXPECT_LT(placed.size(), 100u) << "a 64 x 64 page cannot hold everything";
    EXPECT_FALSE(packer.insert(65, 2)) << "wider than the page";
    packer.clear();
    auto again = packer.insert(10, 10);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->x, 0);
    EXPECT_EQ(again->y, 0);
}

}  // namespace
