/*
 * Checks that a saved byte file reads back exactly, even when overwritten or empty, and that the
 * frame counter still measures 30 frames per second of real time when the world's time scale is
 * zero.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/core/FileIO.h"
#include "engine/scene/World.h"
#include "game/core/save/Archive.h"
#include "game/core/debugging/exampleFPS.h"
#include "tests/game/core/CoreFixtures.h"

namespace {

TEST(ArchiveTest, AMissingFileReadsAsNothingAndASaveLeavesExactlyTheGivenBytes) {
    coretest::ScratchDir dir;
    EXPECT_FALSE(vortane::Archive::Read(dir.path(), "nothing.bin").has_value());

    const std::vector<std::uint8_t> ten{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    const std::vector<std::uint8_t> five{9, 8, 0, 255, 1};
    ASSERT_TRUE(vortane::Archive::Save(dir.path() / "sub", "blob.bin", ten));
    // The second save is shorter than the first: a save that left the old tail in place would give
    // 10 bytes, not 5.
    ASSERT_TRUE(vortane::Archive::Save(dir.path() / "sub", "blob.bin", five));
    EXPECT_EQ(vortane::Archive::Read(dir.path() / "sub", "blob.bin"), five);
    EXPECT_EQ(std::filesystem::file_size(dir.path() / "sub/blob.bin"), 5u);

    ASSERT_TRUE(vortane::Archive::Save(dir.path(), "empty.bin", {}));
    auto empty = vortane::Archive::Read(dir.path(), "empty.bin");
    // An empty file must differ from a missing one: the optional holds a value, and that value has
    // no bytes.
    ASSERT_TRUE(empty.has_value());
    EXPECT_TRUE(empty->empty());
}

TEST(ExampleFpsTest, ThirtyFramesInASecondOfRealTimeMeasureThirtyWhileTheGameIsPaused) {
    engine::World world;
    world.setTimeScale(0.0);  // real time, not game time
    auto* fps = world.createObject("Fps")->addComponent<exampleFPS>();
    int windows = 0;
    for (int i = 0; i < 200 && windows < 2; ++i) {
        const float before = fps->_finalFPS;
        const int countBefore = fps->_frameCount;
        world.step(1.0 / 30.0);
        // A falling count marks a closed window. The second test catches a count that is already 0
        // when the rate changes.
        if (fps->_frameCount < countBefore || (fps->_frameCount == 0 && before != fps->_finalFPS)) ++windows;
    }
    ASSERT_EQ(windows, 2);
    EXPECT_NEAR(fps->_finalFPS, 30.0f, 0.5f);
}

}  // namespace
