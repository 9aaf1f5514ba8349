#pragma once
// When the next frame may start so that frames come at the display's rate: right away when
// vsync already held the present to it, at the end of the period otherwise. Periods follow
// one another on a grid, so a sleep that overshoots does not slow the rate; a frame that ran
// late starts a new grid, so late frames are not followed by a burst of short ones.
#include <chrono>

namespace edgeball {

class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    FramePacer(Clock::duration framePeriod, bool waitsForVsync) : period(framePeriod), vsync(waitsForVsync) {}

    // The start of the next frame after a present that returned at now (never before now).
    Clock::time_point NextStart(Clock::time_point now);

    Clock::duration Period() const { return period; }

private:
    Clock::duration period;
    bool vsync;
    bool started = false;
    Clock::time_point lastStart{};   // where the grid put the current frame's start
};

}  // namespace edgeball
