#include "platform/sdl/FramePacer.h"

namespace edgeball {

// Vsync that holds shows as presents most of a period apart; presents coming back sooner
// (vsync off in the driver, or a virtual display that ignores it) are paced like having none.
FramePacer::Clock::time_point FramePacer::NextStart(Clock::time_point now) {
    const Clock::time_point due = lastStart + period;
    const bool heldByVsync = vsync && now - lastStart >= period * 3 / 4;
    lastStart = !started || heldByVsync || now >= due ? now : due;
    started = true;
    return lastStart;
}

}  // namespace edgeball
