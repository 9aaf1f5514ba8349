#pragma once
// Turns finger events into pointer events: one finger is the primary button, a quick tap with
// two fingers is one press and release of the secondary button at their midpoint.
// A new touch is held back briefly (until it moves, lifts or waits long enough) so that a second
// finger can still turn it into a two-finger tap; the press keeps the position where it began.
#include <cstdint>
#include <vector>

#include "platform/runtime/Input.h"

namespace edgeball {

class TouchGestures {
public:
    using FingerId = std::int64_t;

    // Longest wait before a single touch is reported as a press.
    static constexpr double kHoldBackSeconds = 0.12;
    // Travel (logical pixels) that makes a held-back touch a press at once.
    static constexpr float kSlop = 24.0f;
    // Longest time from the first finger down to the last finger up for a two-finger tap.
    static constexpr double kTwoFingerTapSeconds = 0.35;

    // Positions in logical pixels, times in seconds on any steady clock.
    void FingerDown(FingerId finger, Vec2 position, double now, std::vector<InputEvent>& out);
    void FingerMove(FingerId finger, Vec2 position, double now, std::vector<InputEvent>& out);
    void FingerUp(FingerId finger, Vec2 position, double now, std::vector<InputEvent>& out);
    // Reports a held-back touch as a press once it has waited long enough; call every frame.
    void Update(double now, std::vector<InputEvent>& out);
    // Ends whatever is in progress (focus lost): a held press is released where it is.
    void Cancel(std::vector<InputEvent>& out);

private:
    enum class State { Idle, Pending, Primary, TwoFinger };

    void Commit(std::vector<InputEvent>& out);
    static InputEvent Pointer(InputEvent::Kind kind, Vec2 position, int button);

    State state = State::Idle;
    FingerId first = 0;
    FingerId second = 0;
    Vec2 firstDown, firstLast, secondDown;
    double startTime = 0.0;
    bool firstLifted = false;
    bool secondLifted = false;
};

}  // namespace edgeball
