/*
 * Raises the process-wide log threshold to Warning before the first test.
 */
#include "tests/support/TestEnvironment.h"

#include "engine/core/Log.h"

namespace vortane::test {

void TestEnvironment::SetUp() { engine::log::setMinimumLevel(engine::LogLevel::Warning); }

}  // namespace vortane::test
