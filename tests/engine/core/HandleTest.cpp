/*
 * Checks that a handle to a tracked object reads null once that object is destroyed, in its copies
 * too, and that null or unset handles resolve to nothing.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Handle.h"

namespace {

struct Thing : engine::Tracked {
    int value = 7;
};

TEST(Handle, ReadsGoneOnceItsObjectIsDestroyedEvenWhenTheSlotIsReused) {
    auto first = std::make_unique<Thing>();
    engine::Handle<Thing> handle(first.get());
    engine::Handle<Thing> copy = handle;
    ASSERT_EQ(handle.get(), first.get());
    first.reset();
    EXPECT_EQ(handle.get(), nullptr);
    EXPECT_EQ(copy.get(), nullptr);

    // A new object may take the same slot; the old handle must still read gone.
    auto second = std::make_unique<Thing>();
    EXPECT_EQ(handle.get(), nullptr);
    // A handle made from the second object resolves normally, so being gone belongs to the object
    // and not to its address.
    EXPECT_EQ(engine::Handle<Thing>(second.get())->value, 7);
}

TEST(Handle, NullAndUnsetHandlesResolveToNothing) {
    engine::Handle<Thing> none;
    EXPECT_FALSE(none);
    EXPECT_TRUE(none.isNull());
    engine::Handle<Thing> fromNull(nullptr);
    EXPECT_EQ(fromNull.get(), nullptr);
}

}  // namespace
