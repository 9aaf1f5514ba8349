// When a window's next frame starts: at the display's rate, without spinning.
#include <gtest/gtest.h>

#include <chrono>

#include "platform/sdl/FramePacer.h"

namespace edgeball {
namespace {

using namespace std::chrono_literals;
using Clock = FramePacer::Clock;

struct PaceCase {
    const char* what;
    bool vsync;
    Clock::duration work;    // from one frame's start to its present returning
    Clock::duration sleep;   // expected before the next frame
};

TEST(FramePacer, SleepsTheRestOfThePeriodUnlessVsyncHeldOrTheFrameRanLate) {
    const PaceCase cases[] = {
        {"no vsync, a quick frame", false, 4ms, 12ms},
        {"no vsync, a late frame", false, 40ms, 0ms},
        {"vsync that holds", true, 15ms, 0ms},
        {"vsync that does not hold", true, 2ms, 14ms},
    };
    for (const PaceCase& c : cases) {
        FramePacer pacer(16ms, c.vsync);
        const Clock::time_point t{};
        EXPECT_EQ(pacer.NextStart(t), t) << c.what << ": the first frame has no period to wait for";
        EXPECT_EQ(pacer.NextStart(t + c.work) - (t + c.work), c.sleep) << c.what;
    }
}

// A fake clock through a minute of frames whose sleeps overshoot: every frame takes at least
// most of a period (no spinning), the rate holds, and a late frame is not made up for.
TEST(FramePacer, KeepsTheRateWithAFakeClock) {
    FramePacer pacer(16ms, false);
    Clock::time_point now = pacer.NextStart(Clock::time_point{});
    Clock::duration shortest = 1s;
    for (int frame = 0; frame < 3600; ++frame) {
        const Clock::time_point start = now;
        now += frame == 100 ? 50ms : 3ms;   // the work, one frame late
        const Clock::time_point next = pacer.NextStart(now);
        if (next > now) now = next + 300us;   // the sleep wakes a little late
        shortest = std::min(shortest, now - start);
    }
    EXPECT_GE(shortest, 15ms);
    const auto elapsed = now - Clock::time_point{};
    EXPECT_GE(elapsed, 3599 * 16ms + 50ms);
    EXPECT_LE(elapsed, 3599 * 16ms + 50ms + 1ms);
}

}  // namespace
}  // namespace edgeball
