/*
 * Runs the linked tests with the shared environment, which gtest deletes.
 */
#include <gtest/gtest.h>

#include "tests/support/TestEnvironment.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    testing::AddGlobalTestEnvironment(new vortane::test::TestEnvironment());
    return RUN_ALL_TESTS();
}
