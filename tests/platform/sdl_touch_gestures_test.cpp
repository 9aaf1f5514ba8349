/*
 * Feeds finger events with explicit times to the gesture code and checks the mouse-like events it
 * appends. A first touch is held back until it lifts, moves far enough or has waited long enough,
 * because a second finger may still turn it into a secondary click. Once the primary press has
 * gone out, further fingers are ignored until the gesture ends. Time comes in through the calls,
 * so no test has to sleep, and Update is what lets a resting finger become a press.
 */
#include "platform/sdl/TouchGestures.h"

#include <gtest/gtest.h>

namespace edgeball {
namespace {

using Kind = InputEvent::Kind;

struct Expected {
    Kind kind;
    int button;
    Vec2 position;
};

void ExpectEvents(const std::vector<InputEvent>& got, const std::vector<Expected>& want) {
    // Fatal, so the loop does not index past the shorter list. It leaves this helper but not the
    // calling test.
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(got[i].kind, want[i].kind) << i;
        EXPECT_EQ(got[i].button, want[i].button) << i;
        EXPECT_FLOAT_EQ(got[i].position.x, want[i].position.x) << i;
        EXPECT_FLOAT_EQ(got[i].position.y, want[i].position.y) << i;
    }
}

class TouchGesturesTest : public ::testing::Test {
protected:
    TouchGestures touches;
    // Calls append and do not clear, so a test sees all events since the start unless it empties
    // the vector itself.
    std::vector<InputEvent> out;
};

TEST_F(TouchGesturesTest, QuickTapIsAPrimaryPressAndReleaseFromWhereItBegan) {
    touches.FingerDown(1, {100, 200}, 0.0, out);
    touches.Update(0.03, out);
    EXPECT_TRUE(out.empty());
    touches.FingerUp(1, {102, 201}, 0.06, out);
    // The press is reported late but at the place of first contact, then a move carries the
    // pointer to where the finger lifted.
    ExpectEvents(out, {{Kind::PointerDown, 0, {100, 200}}, {Kind::PointerMove, 0, {102, 201}},
                       {Kind::PointerUp, 0, {102, 201}}});
}

TEST_F(TouchGesturesTest, HeldTouchIsPressedOnceTheWaitIsOver) {
    touches.FingerDown(1, {100, 200}, 0.0, out);
    touches.Update(TouchGestures::kHoldBackSeconds * 0.5, out);
    EXPECT_TRUE(out.empty());
    touches.Update(TouchGestures::kHoldBackSeconds, out);
    ExpectEvents(out, {{Kind::PointerDown, 0, {100, 200}}});
    out.clear();
    // The press must go out once, however many updates follow.
    touches.Update(1.0, out);
    EXPECT_TRUE(out.empty());
}

TEST_F(TouchGesturesTest, SwipeIsPressedAsSoonAsItMovesAndFollowsTheFinger) {
    touches.FingerDown(1, {500, 1500}, 0.0, out);
    touches.FingerMove(1, {500, 1490}, 0.01, out);
    EXPECT_TRUE(out.empty());  // within the slop
    // This point is 100 from the start, past the slop, so the held press is sent first at (500,
    // 1500) and the move follows in the same call.
    touches.FingerMove(1, {500, 1400}, 0.02, out);
    touches.FingerMove(1, {500, 1200}, 0.04, out);
    touches.FingerUp(1, {500, 1100}, 0.05, out);
    ExpectEvents(out, {{Kind::PointerDown, 0, {500, 1500}},
                       {Kind::PointerMove, 0, {500, 1400}},
                       {Kind::PointerMove, 0, {500, 1200}},
                       {Kind::PointerUp, 0, {500, 1100}}});
}

TEST_F(TouchGesturesTest, QuickTwoFingerTapIsOnlyASecondaryClickAtTheMidpoint) {
    touches.FingerDown(1, {100, 100}, 0.0, out);
    touches.FingerDown(2, {300, 500}, 0.04, out);
    touches.Update(0.2, out);
    touches.FingerUp(2, {300, 500}, 0.15, out);
    touches.FingerUp(1, {100, 100}, 0.2, out);
    // Button 1 at the midpoint: (100 + 300) / 2 = 200 and (100 + 500) / 2 = 300. No button 0 event
    // may come before it.
    ExpectEvents(out, {{Kind::PointerDown, 1, {200, 300}}, {Kind::PointerUp, 1, {200, 300}}});
}

TEST_F(TouchGesturesTest, SlowTwoFingerTouchGivesNothing) {
    touches.FingerDown(1, {100, 100}, 0.0, out);
    touches.FingerDown(2, {300, 500}, 0.04, out);
    touches.FingerUp(1, {100, 100}, 0.3, out);
    // The time limit covers the gesture until the last finger lifts, so the first finger leaving
    // earlier does not complete a click.
    touches.FingerUp(2, {300, 500}, TouchGestures::kTwoFingerTapSeconds + 0.1, out);
    EXPECT_TRUE(out.empty());
    touches.FingerDown(3, {10, 20}, 1.0, out);
    touches.FingerUp(3, {10, 20}, 1.05, out);
    EXPECT_EQ(out.size(), 2u);  // the next touch starts afresh
}

TEST_F(TouchGesturesTest, SecondFingerAfterThePressIsIgnored) {
    touches.FingerDown(1, {100, 100}, 0.0, out);
    // By now the wait is over and the primary press is out, so it is too late for a two-finger
    // tap.
    touches.Update(0.5, out);
    touches.FingerDown(2, {300, 300}, 0.6, out);
    touches.FingerMove(2, {350, 300}, 0.62, out);
    touches.FingerUp(2, {350, 300}, 0.65, out);
    touches.FingerUp(1, {110, 100}, 0.7, out);
    ExpectEvents(out, {{Kind::PointerDown, 0, {100, 100}}, {Kind::PointerUp, 0, {110, 100}}});
}

TEST_F(TouchGesturesTest, CancelReleasesAHeldPress) {
    touches.FingerDown(1, {100, 100}, 0.0, out);
    touches.FingerMove(1, {100, 300}, 0.05, out);
    touches.Cancel(out);
    touches.FingerUp(1, {100, 400}, 0.5, out);  // its release after the cancel is ignored
    // A cancel carries no position, so the release is reported at the last known one, (100, 300).
    ExpectEvents(out, {{Kind::PointerDown, 0, {100, 100}}, {Kind::PointerMove, 0, {100, 300}},
                       {Kind::PointerUp, 0, {100, 300}}});
}

}  // namespace
}  // namespace edgeball
