/*
 * Runs a small state machine over finger events and appends the resulting pointer events to the
 * caller's list. A touch goes from Idle to Pending; from there Commit makes it a Primary press, or
 * a second finger makes it TwoFinger, and lifting or Cancel leads back to Idle.
 */
#include "platform/sdl/TouchGestures.h"

namespace edgeball {

InputEvent TouchGestures::Pointer(InputEvent::Kind kind, Vec2 position, int button) {
    InputEvent e{kind, position, button, {}, {}};
    return e;
}

void TouchGestures::Commit(std::vector<InputEvent>& out) {
    out.push_back(Pointer(InputEvent::Kind::PointerDown, firstDown, 0));
    // The press is reported where the touch began, so a move must follow if the finger has gone
    // elsewhere.
    if (!(firstLast == firstDown)) out.push_back(Pointer(InputEvent::Kind::PointerMove, firstLast, 0));
    state = State::Primary;
}

void TouchGestures::FingerDown(FingerId finger, Vec2 position, double now, std::vector<InputEvent>&) {
    if (state == State::Idle) {
        state = State::Pending;
        first = finger;
        firstDown = firstLast = position;
        startTime = now;
    } else if (state == State::Pending && finger != first) {
        // Possible only from Pending, while no press has been sent that would have to be taken
        // back.
        state = State::TwoFinger;
        second = finger;
        secondDown = position;
        firstLifted = secondLifted = false;
    }
}

void TouchGestures::FingerMove(FingerId finger, Vec2 position, double, std::vector<InputEvent>& out) {
    if (finger != first) return;
    if (state == State::Pending) {
        firstLast = position;
        if (Distance(firstDown, position) > kSlop) Commit(out);
    } else if (state == State::Primary) {
        firstLast = position;
        out.push_back(Pointer(InputEvent::Kind::PointerMove, position, 0));
    }
}

void TouchGestures::FingerUp(FingerId finger, Vec2 position, double now, std::vector<InputEvent>& out) {
    switch (state) {
    case State::Idle: return;
    case State::Pending:
        if (finger != first) return;
        firstLast = position;
        // A touch lifted early gets its press here and falls through for the release.
        Commit(out);
        [[fallthrough]];
    case State::Primary:
        if (finger != first) return;
        out.push_back(Pointer(InputEvent::Kind::PointerUp, position, 0));
        state = State::Idle;
        return;
    case State::TwoFinger:
        if (finger == first) firstLifted = true;
        if (finger == second) secondLifted = true;
        if (!firstLifted || !secondLifted) return;
        // Fingers down at 10.0 and 10.1 with the last lift at 10.3 take 0.3 seconds and count as a
        // tap; a last lift at 10.4 sends nothing.
        if (now - startTime <= kTwoFingerTapSeconds) {
            Vec2 middle = (firstDown + secondDown) * 0.5f;
            out.push_back(Pointer(InputEvent::Kind::PointerDown, middle, 1));
            out.push_back(Pointer(InputEvent::Kind::PointerUp, middle, 1));
        }
        state = State::Idle;
        return;
    }
}

void TouchGestures::Update(double now, std::vector<InputEvent>& out) {
    if (state == State::Pending && now - startTime >= kHoldBackSeconds) Commit(out);
}

void TouchGestures::Cancel(std::vector<InputEvent>& out) {
    // Only Primary has an open press; the other states have sent nothing that needs a release.
    if (state == State::Primary) out.push_back(Pointer(InputEvent::Kind::PointerUp, firstLast, 0));
    state = State::Idle;
}

}  // namespace edgeball
