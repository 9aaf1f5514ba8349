// The summary of a session's frame times that the window logs when it closes.
#include <gtest/gtest.h>

#include <limits>

#include "platform/sdl/FrameStats.h"

namespace edgeball {
namespace {

TEST(FrameStats, SumsUpTheDistributionAndTheMissedFrames) {
    FrameStats stats;
    // Of the 100 frames, ranks 1 to 85 are 16 ms, 86 to 98 are 20 ms, and the last two are 40 and
    // 100. Rank 99 is thus 40, and 13 + 2 = 15 frames count as over16, since exactly 16.0 does
    // not.
    for (int i = 0; i < 85; ++i) stats.Add(16.0);
    for (int i = 0; i < 13; ++i) stats.Add(20.0);
    stats.Add(40.0);
    stats.Add(100.0);
    stats.Add(std::numeric_limits<double>::quiet_NaN());  // not a frame
    FrameStats::Summary s = stats.Summarize();
    EXPECT_EQ(s.count, 100u);
    EXPECT_DOUBLE_EQ(s.p50, 16.0);
    EXPECT_DOUBLE_EQ(s.p90, 20.0);
    EXPECT_DOUBLE_EQ(s.p99, 40.0);
    EXPECT_DOUBLE_EQ(s.max, 100.0);
    EXPECT_EQ(s.over16, 15u);
    EXPECT_EQ(s.over33, 2u);
    EXPECT_NE(stats.Describe("frame").find("over 33.3 ms 2"), std::string::npos);
    EXPECT_EQ(FrameStats().Summarize().count, 0u);
}

TEST(FrameStats, AVeryLongSessionKeepsItsNewestFrames) {
    FrameStats stats;
    for (std::size_t i = 0; i < FrameStats::kMaxSamples; ++i) stats.Add(10.0);
    // The first frame past the limit makes the older half go, so kMaxSamples / 2 samples remain
    // besides the ten new ones.
    for (int i = 0; i < 10; ++i) stats.Add(50.0);
    FrameStats::Summary s = stats.Summarize();
    EXPECT_EQ(s.count, FrameStats::kMaxSamples / 2 + 10);
    EXPECT_EQ(s.over33, 10u);
}

}  // namespace
}  // namespace edgeball
