#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <vector>

#include "engine/platform/FramePacer.h"

namespace {

struct PacerCase {
    friend void PrintTo(const PacerCase& c, std::ostream* os) { *os << c.name; }
    const char* name;
    double fps;
    std::vector<double> frameEnds;    // times (s) at which frames finish
    std::vector<double> expectWaits;  // what the pacer asks to wait after each
};

class FramePacerTest : public testing::TestWithParam<PacerCase> {};

TEST_P(FramePacerTest, WaitsKeepFramesOnTheGrid) {
    engine::FramePacer pacer(GetParam().fps);
    ASSERT_EQ(GetParam().frameEnds.size(), GetParam().expectWaits.size());
    for (std::size_t i = 0; i < GetParam().frameEnds.size(); ++i) {
        EXPECT_NEAR(pacer.secondsToWait(GetParam().frameEnds[i]), GetParam().expectWaits[i], 1e-9) << "frame " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    FramePacer, FramePacerTest,
    testing::Values(
        // 10 fps: a 0.1 s grid started when the first frame ends.
        PacerCase{"FastFramesWaitForTheirSlot", 10, {1.0, 1.02, 1.13}, {0.0, 0.08, 0.07}},
        // Slightly late frames keep the grid: the next one gets a shorter wait, not a full period.
        PacerCase{"SlightlyLateFrameCatchesUp", 10, {1.0, 1.15, 1.17}, {0.0, 0.0, 0.03}},
        // A long stall starts a new grid instead of running frames back to back to catch up.
        PacerCase{"StallRestartsTheGrid", 10, {1.0, 2.0, 2.01}, {0.0, 0.0, 0.09}},
        PacerCase{"NoCapNeverWaits", 0, {1.0, 1.001, 1.002}, {0.0, 0.0, 0.0}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
