#include "platform/sdl/FramePacer.h"

namespace edgeball {

// Vsync that holds shows as presents a period apart; presents coming back sooner (vsync off
// in the driver, or a virtual display that ignores it) are slept like having none.
FramePacer::Clock::duration FramePacer::SleepAfterPresent(Clock::time_point now) const {
    if (!started) return Clock::duration::zero();
    const Clock::duration spent = now - lastStart;
    const bool heldByVsync = vsync && spent >= period * 3 / 4;
    if (heldByVsync || spent >= period) return Clock::duration::zero();
    return period - spent;
}

}  // namespace edgeball
