// The hub's rules: which saved boxes go back into which slots, where a new box goes, the banner's
// path and the guide hand's levels.
#include "game/menu/hub/HubRules.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Id 0 makes an empty record; index is the slot number as saved, counted from 1.
ClassEnum::Box box(int id, int index) {
    ClassEnum::Box b;
    b.Id = id;
    b.index = index;
    b.Min = 7.0f;
    return b;
}

TEST(HubRules, SavedBoxesGoToTheSlotTheirOwnIndexNames) {
    std::vector<int> skipped;
    // The empty record, box(0, 0), is neither restored nor reported, so the 0 in skipped comes
    // from box(2, 0). Saved index 2 becomes slot 1, and results keep the order of the records.
    const std::vector<ClassEnum::Box> records{box(3, 2), box(0, 0), box(1, 4), box(2, 0), box(2, 5)};
    const std::vector<hubrules::BoxRestore> restored = hubrules::boxesToRestore(records, &skipped);
    ASSERT_EQ(restored.size(), 2u);
    EXPECT_EQ(restored[0].slot, 1);
    EXPECT_EQ(restored[0].record.Id, 3);
    EXPECT_EQ(restored[1].slot, 3);
    EXPECT_EQ(restored[1].record.Id, 1);
    EXPECT_EQ(skipped, (std::vector<int>{0, 5})) << "boxes naming no slot are left out";
}

TEST(HubRules, ANewBoxTakesTheFirstFreeSlotAndTheFirstEmptyRecord) {
    const std::vector<ClassEnum::Box> records{box(2, 1), box(0, 0), box(3, 2), box(0, 0)};
    // Slot and record are chosen separately, both counted from 0: slot 2 is the first holding 0,
    // record 1 the first with Id 0.
    const auto place = hubrules::placeForNewBox({2, 3, 0, 0}, records);
    ASSERT_TRUE(place);
    EXPECT_EQ(place->slot, 2);
    EXPECT_EQ(place->record, 1);
    EXPECT_FALSE(hubrules::placeForNewBox({1, 2, 3, 4}, records)) << "a full row";
    // No record is empty here, so the result is the list's size, 3, one past its last entry.
    const auto past = hubrules::placeForNewBox({1, 2, 3, 0}, {box(1, 1), box(2, 2), box(3, 3)});
    ASSERT_TRUE(past);
    EXPECT_EQ(past->record, 3) << "a save with three records gets a fourth";
}

TEST(HubRules, TheBannerStartsAndEndsOffTheCanvas) {
    // Half of each width: 450 + 960 = 1410.
    const hubrules::BannerPath reference = hubrules::bannerPath(900.0f, 1920.0f);
    EXPECT_FLOAT_EQ(reference.start, -1410.0f);
    EXPECT_FLOAT_EQ(reference.end, 1410.0f);
    // 1281 / 2 is cut to 640, giving 450 + 640 = 1090, not 1090.5.
    const hubrules::BannerPath odd = hubrules::bannerPath(900.0f, 1281.0f);  // half the width, whole
    EXPECT_FLOAT_EQ(odd.start, -1090.0f);
}

TEST(HubRules, TheGuideHandShowsFromLevel3To12) {
    for (int wave : {2, 13}) EXPECT_FALSE(hubrules::guideHandShown(wave)) << wave;
    for (int wave : {3, 12}) EXPECT_TRUE(hubrules::guideHandShown(wave)) << wave;
}

}  // namespace
