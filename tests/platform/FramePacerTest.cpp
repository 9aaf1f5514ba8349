// The sleep after each present that keeps a window at the display's rate without spinning.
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
    Clock::duration sleep;   // expected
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
        Clock::time_point t{};
        EXPECT_EQ(pacer.SleepAfterPresent(t), 0ms) << c.what << ": the first frame has no period yet";
        pacer.FrameStarted(t);
        EXPECT_EQ(pacer.SleepAfterPresent(t + c.work), c.sleep) << c.what;
    }
}

// A fake clock through a minute of frames: the loop never spins (every frame takes a period)
// and a late frame is not made up for by short ones.
TEST(FramePacer, KeepsTheRateWithAFakeClock) {
    FramePacer pacer(16ms, false);
    Clock::time_point now{};
    pacer.FrameStarted(now);
    int shortFrames = 0;
    for (int frame = 0; frame < 3600; ++frame) {
        const Clock::time_point start = now;
        now += frame == 100 ? 50ms : 3ms;   // the work, one frame late
        now += pacer.SleepAfterPresent(now);
        pacer.FrameStarted(now);
        if (now - start < 16ms) ++shortFrames;
    }
    EXPECT_EQ(shortFrames, 0);
    EXPECT_EQ(now - Clock::time_point{}, 3599 * 16ms + 50ms);
}

}  // namespace
}  // namespace edgeball
