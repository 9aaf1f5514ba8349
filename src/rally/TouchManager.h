#pragma once
// The pointer reader of swipe control: a tap or a vertical swipe on the play area picks the
// serve or the stroke and hands it to the ball; the secondary button asks for a Block.
// Strokes the training levels have not unlocked yet are replaced by weaker ones.
// On a desktop the keyboard plays the same gestures:
//   Space tap | W (Up) swipe up | E long swipe up | X (Down) swipe down | Z short swipe down
//   B or right Shift: the secondary button. The arrows are test keys in test mode.
// With one-tap control the pointer is left to the whole-screen control; Space taps it.
#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Contract.h"
#include "platform/runtime/Math.h"
#include "platform/runtime/SingleInstance.h"

namespace edgeball {

struct InputEvent;

class TouchManager : public Behaviour, public SingleInstance<TouchManager> {
public:
    explicit TouchManager(World& world);
    ~TouchManager() override;

    // Screen points in logical pixels with y up from the bottom edge, so that a swipe up has
    // touchDif.y > 0 whatever the size of the window.
    Vec2 touchBeganPos;
    Vec2 touchEndedPos;
    Vec2 touchDif;                      // release - press
    float swipeSensitivity = 10.0f;     // a vertical travel up to this is a tap
    float smashSensitivity = 400.0f;    // an upward swipe from this long asks for a Smash
    float cutSensitivity = 100.0f;      // touchKind 1: a downward swipe from this long asks for a Cut
    float blockCoolTime = 0.0f;         // seconds of ignored input after a Block request
    bool isTouch = false;               // a press began off the UI and is not released yet

    // Seconds of ignored input after the secondary button's Block.
    static constexpr float kBlockCoolTime = 0.5f;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // This frame's presses and releases of the pointer (swipe control only).
    void SwipeMouse();
    // Whether the pointer is over a UI control now.
    bool IsPointerOverUIObject() const;
    // A finished press of vertical travel d (screen pixels, positive upward): serve or swing.
    void Gesture(float d);
    // The secondary button: Block (touchKind 0, once Block is unlocked), then the cool-down.
    void SecondaryButton();

    // Whether the training levels have unlocked a stroke (1 Block .. 5 Smash); Stroke always.
    static bool IsUnlocked(int hitKind);
    // Whether the fast and the spin serve are unlocked.
    static bool SpecialServeUnlocked();
    // The stroke for a swipe of travel d at a ball in play, or -1 for none.
    int StrokeForSwipe(float d) const;

private:
    void ReadPointer(const InputEvent& e);
    void SwipeServe(bool up);
    void KeyboardPlay();
    int UpSwipeStroke(float length) const;
    int DownSwipeStroke(float length) const;

    // --- Contract: the operations and dump fields, each named once -------------------
    EDGEBALL_CONTRACT(TouchManager) {
        EDGEBALL_FIELD(touchBeganPos);
        EDGEBALL_FIELD(touchEndedPos);
        EDGEBALL_FIELD(touchDif);
        EDGEBALL_FIELD(blockCoolTime);
        EDGEBALL_FIELD(isTouch);
        EDGEBALL_FIELD(swipeSensitivity);
        EDGEBALL_FIELD(smashSensitivity);
        EDGEBALL_FIELD(cutSensitivity);
    }
};

}  // namespace edgeball
