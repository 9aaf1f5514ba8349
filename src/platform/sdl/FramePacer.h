#pragma once
// How long to sleep after a present so that frames come at the display's rate: nothing when
// vsync already held the present to it, the rest of the period otherwise. A frame that ran
// late starts the next period from its own end, so late frames are not followed by a burst.
#include <chrono>

namespace edgeball {

class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    FramePacer(Clock::duration period, bool vsync) : period(period), vsync(vsync) {}

    // The sleep due after a present that returned at now (zero for the first frame).
    Clock::duration SleepAfterPresent(Clock::time_point now) const;
    // The next frame starts at now (after any sleep).
    void FrameStarted(Clock::time_point now) { lastStart = now; started = true; }

    Clock::duration Period() const { return period; }

private:
    Clock::duration period;
    bool vsync;
    bool started = false;
    Clock::time_point lastStart{};
};

}  // namespace edgeball
