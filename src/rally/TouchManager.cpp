/*
 * Turns pointer swipes, taps and keys into serves and strokes for BallControll. Update feeds both
 * sources into Gesture, which takes a signed vertical travel: its size separates tap, short and
 * long swipe, its sign up from down. An idle ball makes the gesture a serve, otherwise it selects
 * a stroke. The unlock chain then replaces strokes the player has not opened yet with simpler
 * ones.
 */
#include "rally/TouchManager.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "match/GameReaders.h"
#include "platform/runtime/World.h"
#include "rally/BallControll.h"
#include "rally/BallLinks.h"
#include "rally/HitKind.h"

namespace edgeball {

using namespace ball;

namespace {

// Logical pixels (y down) to screen points (y up).
Vec2 ScreenPoint(Vec2 logical) { return {logical.x, kScreenHeight - logical.y}; }

bool IsPress(const InputEvent& e) {
    return e.kind == InputEvent::Kind::PointerDown && (e.button == 0 || e.button == 1);
}

}  // namespace

TouchManager::TouchManager(World& w) : Behaviour(w, "TouchManager"), SingleInstance(this) {
    RegisterContract(*this);
}

TouchManager::~TouchManager() = default;

void TouchManager::OnDestroy() {
    LeaveInstance();
}

void TouchManager::Start() {
    // Vertical travel in screen points. The order 10 < 100 < 400 must hold, because the keyboard
    // sends midpoints between these limits as its swipes.
    swipeSensitivity = 10.0f;
    smashSensitivity = 400.0f;
    cutSensitivity = 100.0f;
    blockCoolTime = 0.0f;
}

void TouchManager::Update() {
    // Forgets a press whose release may never arrive, so a later release is not measured from a
    // stale starting point.
    if (world.input.focusLost) isTouch = false;
    if (blockCoolTime > 0.0f) {
        blockCoolTime -= world.time.deltaTime;
        // While the block cools down, neither pointer nor keys are read, including in the update
        // that brings the time to zero.
        return;
    }
    SwipeMouse();
    KeyboardPlay();
}

bool TouchManager::IsPointerOverUIObject() const { return world.IsPointerOverUI(world.input.mousePosition); }

// --- Unlock chain --------------------------------------------------------------------------

bool TouchManager::IsUnlocked(int hitKind) {
    const DataCtrl* data = DataCtrl::dataCtrl;
    if (hitKind == kStroke) return true;
    if (data == nullptr) return false;
    const int open = TrainingManager::TutorialMaxLv();
    // Each stroke opens once the one before it reaches the tutorial's top level: stroke, block,
    // cut, drive, smash. Stroke itself needs no data at all.
    switch (hitKind) {
    case kBlock: return data->strokeLv >= open;
    case kCut: return data->blockLv >= open;
    case kDrive: return data->cutLv >= open;
    case kSmash: return data->driveLv >= open;
    default: return false;
    }
}

bool TouchManager::SpecialServeUnlocked() {
    return DataCtrl::dataCtrl != nullptr && DataCtrl::dataCtrl->smashLv >= TrainingManager::TutorialMaxLv();
}

// --- Reading the pointer ---------------------------------------------------------------------

void TouchManager::SwipeMouse() {
    if (ControlKind() != 1) return;
    const std::vector<InputEvent>& events = world.input.FrameEvents();
    // A press that began over a control belongs to the control, even when its click has
    // hidden the control by now.
    for (const InputEvent& e : events) {
        if (IsPress(e) && e.beganOverUI) {
            isTouch = false;
            return;
        }
    }
    bool secondaryDown = false;
    for (const InputEvent& e : events) {
        if (e.kind == InputEvent::Kind::PointerDown && e.button == 1) secondaryDown = true;
        else ReadPointer(e);
    }
    // Handled after the loop, so a swipe released in the same frame is played before the block.
    if (secondaryDown) SecondaryButton();
}

// Positions come from the events themselves, so a press and its release in one frame keep
// their travel.
void TouchManager::ReadPointer(const InputEvent& e) {
    if (e.button != 0) return;
    if (e.kind == InputEvent::Kind::PointerDown) {
        touchBeganPos = ScreenPoint(e.position);
        // A release counts only after a recorded press; one without it is ignored.
        isTouch = true;
    } else if (e.kind == InputEvent::Kind::PointerUp && isTouch) {
        touchEndedPos = ScreenPoint(e.position);
        touchDif = touchEndedPos - touchBeganPos;
        Gesture(touchDif.y);
        isTouch = false;
    }
}

void TouchManager::SecondaryButton() {
    BallControll* ball = BallControll::instance;
    if (ball == nullptr || TouchKind() != 0 || !IsUnlocked(kBlock)) return;
    ball->ScreenClick(kBlock);
    blockCoolTime = kBlockCoolTime;
}

// --- Gestures ----------------------------------------------------------------------------------

void TouchManager::Gesture(float d) {
    BallControll* ball = BallControll::instance;
    if (ball == nullptr) return;
    const bool idle = ball->IsIdle();
    if (std::fabs(d) <= swipeSensitivity) {
        if (!idle) {
            ball->ScreenClick(kStroke);
        } else if (IsPlayerServe()) {
            ball->ScreenClick(0);
            ball->serve = 1;
        }
        return;
    }
    if (idle) {
        SwipeServe(d > 0.0f);
        return;
    }
    const int stroke = StrokeForSwipe(d);
    if (stroke >= 0) ball->ScreenClick(stroke);
}

void TouchManager::SwipeServe(bool up) {
    // Gesture has already checked that the instance exists; any new caller must do the same.
    BallControll& ball = *BallControll::instance;
    if (!IsPlayerServe()) return;
    ball.serve = 1;
    // Until the special serves are open, a swipe in either direction stays the plain serve 1.
    if (SpecialServeUnlocked()) {
        if (up) {
            ball.isFastServe = true;
            ball.serve = 2;
        } else {
            ball.isSpinServe = true;
            ball.serve = 3;
        }
    }
    ball.ScreenClick(0);
}

int TouchManager::StrokeForSwipe(float d) const {
    if (std::fabs(d) <= swipeSensitivity) return kStroke;
    return d > 0.0f ? UpSwipeStroke(d) : DownSwipeStroke(-d);
}

int TouchManager::UpSwipeStroke(float length) const {
    // A travel of 200 is a drive and 400 or more a smash. A locked smash falls back to a drive,
    // and a locked drive to a stroke at any length.
    if (length < smashSensitivity) return IsUnlocked(kDrive) ? kDrive : kStroke;
    if (!IsUnlocked(kDrive)) return kStroke;
    return IsUnlocked(kSmash) ? kSmash : kDrive;
}

int TouchManager::DownSwipeStroke(float length) const {
    // In kind 0 every down swipe asks for a cut, since block has its own button. In kind 1 the
    // length decides: 55 asks for a block, 250 for a cut that falls back to block, then stroke.
    // Other kinds give -1, which Gesture ignores.
    switch (TouchKind()) {
    case 0: return IsUnlocked(kCut) ? kCut : kStroke;
    case 1:
        if (length < cutSensitivity) return IsUnlocked(kBlock) ? kBlock : kStroke;
        if (!IsUnlocked(kBlock)) return kStroke;
        return IsUnlocked(kCut) ? kCut : kBlock;
    default: return -1;
    }
}

// --- Keyboard ----------------------------------------------------------------------------------

void TouchManager::KeyboardPlay() {
    const Input& keys = world.input;
    if (world.IsTyping()) return;
    const bool arrows = !IsTest();  // the arrows step through the ladder in test mode
    const bool up = keys.GetKeyDown("W") || (arrows && keys.GetKeyDown("Up"));
    const bool down = keys.GetKeyDown("X") || (arrows && keys.GetKeyDown("Down"));
    const bool longUp = keys.GetKeyDown("E");
    const bool shortDown = keys.GetKeyDown("Z");
    const bool tap = keys.GetKeyDown("Space");
    if (ControlKind() == 0) {
        if ((tap || up || down || longUp || shortDown) && BallControll::instance != nullptr)
            BallControll::instance->ScreenClick();
        return;
    }
    if (ControlKind() != 1) return;
    // One gesture per frame, the first match winning. With the limits from Start, E sends exactly
    // 400 and so counts as long, up and down send 250 and -250, and Z sends -55, beyond a tap but
    // short of the cut limit.
    if (tap) Gesture(0.0f);
    else if (longUp) Gesture(smashSensitivity);
    else if (up) Gesture((cutSensitivity + smashSensitivity) * 0.5f);
    else if (down) Gesture(-(cutSensitivity + smashSensitivity) * 0.5f);
    else if (shortDown) Gesture(-(swipeSensitivity + cutSensitivity) * 0.5f);
    if (keys.GetKeyDown("B") || keys.GetKeyDown("RightShift")) SecondaryButton();
}

}  // namespace edgeball
