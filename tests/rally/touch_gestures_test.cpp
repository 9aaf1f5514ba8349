// Taps, swipes and the secondary button on the whole main scene: pointer events go into the
// world's input the way the headless backend's script driver pushes them, the world
// dispatches them, and the swipe reader picks the serve or the stroke.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/AdsBuffManager.h"
#include "platform/sdl/TouchGestures.h"
#include "match/main_scene_fixture.h"
#include "platform/runtime/Node.h"
#include "rally/PlayerAniController.h"
#include "rally/RaketControll.h"
#include "rally/TouchManager.h"
#include "ui/OptionManager.h"
#include "ui/PanelOnOffManager.h"

namespace edgeball::testing {
namespace {

using Kind = InputEvent::Kind;

// Not one of the stroke numbers below, so Prepare() can write it to hitKind and any stroke swung
// afterwards shows as a change.
constexpr int kNothing = -1;
// These are compared directly with raket->hitKind, so they must match the game's own numbering.
constexpr int kBlock = 1, kCut = 2, kStroke = 3, kDrive = 4, kSmash = 5;

// A point of the court that no control covers, and one on the lobby's bottom bar.
constexpr Vec2 kCourt{540.0f, 1400.0f};
constexpr Vec2 kBottomBar{700.0f, 1800.0f};

// The two serving states are both an idle ball; they differ only in whose serve it is.
enum class BallState { InPlay, PlayerToServe, OpponentToServe };

// How far the unlock chain has opened: Block, then Cut, Drive, Smash, then the two serves.
enum Unlocked { kNone = 0, kToBlock, kToCut, kToDrive, kToSmash, kToServes };

// A test sets the control settings and Unlock() first, then calls Prepare(), then makes the
// gesture. Prepare() clears the fields the checks read, so it has to come after anything that
// might touch them and before the input.
class TouchTest : public MainSceneTest {
protected:
    void SetUp() override {
        MainSceneTest::SetUp();
        Load();
        touch = TouchManager::instance;
        raket = RaketControll::instance;
        ASSERT_NE(touch, nullptr);
        ASSERT_NE(raket, nullptr);
    }

    // A stroke opens when the one before it reaches level 4. Unlock(kToCut) sets Stroke and Block
    // to 4 and the rest to 0, which leaves Block and Cut usable and Drive locked. Every level is
    // written, so a call fully replaces the one before.
    void Unlock(int upTo) {
        data->strokeLv = upTo >= kToBlock ? 4 : 1;
        data->blockLv = upTo >= kToCut ? 4 : 0;
        data->cutLv = upTo >= kToDrive ? 4 : 0;
        data->driveLv = upTo >= kToSmash ? 4 : 0;
        data->smashLv = upTo >= kToServes ? 4 : 0;
    }

    // A long flight toward the player that stays in play for many frames, met within reach.
    void BallInPlay() {
        // The ball covers 3 units in 100 seconds, about 0.02 units in the 0.6 seconds a test may
        // wait. It therefore stays practically where it was put, and the result depends on the
        // gesture and not on timing.
        const Vec2 player = raket->transform.position();
        ball->isStart = true;
        ball->goingUp = false;
        ball->isServe = 0;
        ball->isBallBound = 1;
        ball->startPos = {player.x, 2.0f};
        ball->targetPos = {player.x, -1.0f};
        ball->transform.SetPosition(ball->startPos);
        ball->startTime = static_cast<float>(world->time.time);
        ball->duration = 100.0f;
        ball->progress = 0.001f;
        ball->nextPlayerDesti = player;
        raket->hitRange = 4.0f;
        raket->currentBallKind = kStroke;
    }

    // Only InPlay touches the flight. The serving states rely on the ball still being idle after
    // Load(), so a test should not prepare a serve after it has prepared a ball in play.
    void Prepare(BallState state) {
        if (state == BallState::InPlay) BallInPlay();
        game->isPlayerServe = state != BallState::OpponentToServe;
        raket->hitKind = kNothing;
        ball->serve = 0;
        PlayerAniController::instance->isSwingRaket = false;
    }

    // This only queues the event; nothing reacts until the next Frames() call. Button 0 is the
    // primary button and 1 the secondary.
    void Push(Kind kind, Vec2 at, int button = 0) { world->input.Push(InputEvent{kind, at, button, {}, {}}); }

    // Press, move half-way, release: one frame each, like the script's swipe.
    void Drag(Vec2 from, Vec2 to) {
        // Half the travel is known after the second frame and the whole of it only at the release:
        // a swipe of 400 pixels stands at 200 when the move arrives.
        Push(Kind::PointerDown, from);
        Frames(1);
        Push(Kind::PointerMove, Lerp(from, to, 0.5f));
        Frames(1);
        Push(Kind::PointerUp, to);
        Frames(1);
    }
    // A swipe of `up` logical pixels upward (negative: downward) on the court.
    void Swipe(float up) { Drag(kCourt, kCourt - Vec2{0.0f, up}); }

    void SecondaryClick(Vec2 at) {
        // Press and release go into the same frame, so the click must work without a frame in
        // which the button is held.
        Push(Kind::PointerDown, at, 1);
        Push(Kind::PointerUp, at, 1);
        Frames(1);
    }

    // The swing flag is raised by serves and strokes alike, so this also tells whether a stroke
    // was started. Prepare() lowers it.
    bool Serving() const { return PlayerAniController::instance->isSwingRaket; }

    TouchManager* touch = nullptr;
    RaketControll* raket = nullptr;
};

// --- The gesture table ---------------------------------------------------------------------

struct GestureCase {
    const char* name;
    float up;            // vertical travel, logical pixels, upward positive
    int touchKind;
    int unlocked;
    BallState ball;
    int stroke;          // the stroke swung (ball in play), kNothing for none
    int serve;           // the serve kind set (idle ball), 0 for none
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name on failure instead
// of the raw bytes of the struct.
void PrintTo(const GestureCase& c, std::ostream* os) { *os << c.name; }

class GestureTable : public TouchTest, public ::testing::WithParamInterface<GestureCase> {};

// Each case checks only the side that fits its ball state: the stroke for a ball in play, the
// serve for an idle one.
TEST_P(GestureTable, PicksTheServeOrStroke) {
    const GestureCase& c = GetParam();
    data->touchKind = c.touchKind;
    Unlock(c.unlocked);
    Prepare(c.ball);
    Swipe(c.up);
    if (c.ball == BallState::InPlay) {
        // hitKind was set to kNothing by Prepare(), so a case that expects no stroke also fails if
        // any stroke was chosen.
        EXPECT_EQ(raket->hitKind, c.stroke);
        EXPECT_EQ(Serving(), c.stroke != kNothing) << "a stroke starts the swing";
    } else {
        EXPECT_EQ(ball->serve, c.serve);
        EXPECT_EQ(Serving(), c.serve != 0) << "a serve starts the serve animation";
        // Serve 1 is normal, 2 fast and 3 spin. Both flags are compared in each idle case, so a
        // normal serve must leave both of them down.
        EXPECT_EQ(ball->isFastServe, c.serve == 2);
        EXPECT_EQ(ball->isSpinServe, c.serve == 3);
    }
    // Whatever was picked, the touch must be over after the release, or the next press would start
    // in the middle of this one.
    EXPECT_FALSE(touch->isTouch);
}

// Pairs of cases sit on both sides of each limit: 10 and 10.5 pixels for a tap, 399 and 400 for a
// Smash, 99 and 100 for a downward Cut with the mouse. A locked stroke falls back to a lower one:
// a long downward mouse swipe gives Cut, then Block, then Stroke as more of the chain is locked.
const GestureCase kGestures[] = {
    // Taps: a vertical travel up to 10 pixels.
    {"TapStrokes", 0.0f, 0, kToServes, BallState::InPlay, kStroke, 0},
    {"TenPixelsIsATap", 10.0f, 0, kToServes, BallState::InPlay, kStroke, 0},
    {"TenPixelsDownIsATap", -10.0f, 1, kToServes, BallState::InPlay, kStroke, 0},
    {"TenAndAHalfPixelsIsASwipe", 10.5f, 0, kToServes, BallState::InPlay, kDrive, 0},
    {"TapServesNormally", 0.0f, 0, kToServes, BallState::PlayerToServe, kNothing, 1},
    {"TenPixelsUpServesNormally", 10.0f, 0, kToServes, BallState::PlayerToServe, kNothing, 1},
    {"TenAndAHalfPixelsUpServesFast", 10.5f, 0, kToServes, BallState::PlayerToServe, kNothing, 2},
    {"TapWhileTheOpponentServesDoesNothing", 0.0f, 0, kToServes, BallState::OpponentToServe, kNothing, 0},
    // Swipes up at a ball in play.
    {"UpJustShortOfSmashIsDrive", 399.0f, 0, kToServes, BallState::InPlay, kDrive, 0},
    {"UpOfFourHundredIsSmash", 400.0f, 0, kToServes, BallState::InPlay, kSmash, 0},
    {"UpWithDriveLockedIsStroke", 200.0f, 0, kToCut, BallState::InPlay, kStroke, 0},
    {"LongUpWithDriveLockedIsStroke", 600.0f, 0, kToCut, BallState::InPlay, kStroke, 0},
    {"LongUpWithSmashLockedIsDrive", 600.0f, 0, kToDrive, BallState::InPlay, kDrive, 0},
    // Swipes down, touch control (0): Cut.
    {"DownTouchIsCut", -50.0f, 0, kToCut, BallState::InPlay, kCut, 0},
    {"LongDownTouchIsCut", -300.0f, 0, kToCut, BallState::InPlay, kCut, 0},
    {"DownTouchWithCutLockedIsStroke", -300.0f, 0, kToBlock, BallState::InPlay, kStroke, 0},
    // Swipes down, mouse control (1): Block when short, Cut from 100 pixels.
    {"ShortDownMouseIsBlock", -99.0f, 1, kToCut, BallState::InPlay, kBlock, 0},
    {"DownOfHundredMouseIsCut", -100.0f, 1, kToCut, BallState::InPlay, kCut, 0},
    {"ShortDownMouseWithBlockLockedIsStroke", -50.0f, 1, kNone, BallState::InPlay, kStroke, 0},
    {"LongDownMouseWithBlockLockedIsStroke", -300.0f, 1, kNone, BallState::InPlay, kStroke, 0},
    {"LongDownMouseWithCutLockedIsBlock", -300.0f, 1, kToBlock, BallState::InPlay, kBlock, 0},
    {"DownWithoutAMappingDoesNothing", -300.0f, -1, kToServes, BallState::InPlay, kNothing, 0},
    // Swipes at an idle ball serve.
    {"UpServesFastOnceUnlocked", 200.0f, 0, kToServes, BallState::PlayerToServe, kNothing, 2},
    {"DownServesSpinOnceUnlocked", -200.0f, 1, kToServes, BallState::PlayerToServe, kNothing, 3},
    {"UpServesNormallyWhileLocked", 200.0f, 0, kToSmash, BallState::PlayerToServe, kNothing, 1},
    {"DownServesNormallyWhileLocked", -200.0f, 0, kToSmash, BallState::PlayerToServe, kNothing, 1},
    {"SwipeWhileTheOpponentServesDoesNothing", 200.0f, 0, kToServes, BallState::OpponentToServe, kNothing, 0},
};

// The case name becomes part of the test name, so GoogleTest needs it to be unique and made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(TouchGestures, GestureTable, ::testing::ValuesIn(kGestures),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// --- Presses that belong to the UI, the secondary button, one-tap control --------------------

TEST_F(TouchTest, PressBeginningOnAControlNeverPlays) {
    data->touchKind = 0;
    Unlock(kToServes);
    Prepare(BallState::InPlay);
    // Where the press begins decides who owns it, so ending on the court does not turn it into a
    // stroke.
    Drag(kBottomBar, kCourt);
    EXPECT_EQ(raket->hitKind, kNothing);
    SecondaryClick(kBottomBar);
    EXPECT_EQ(raket->hitKind, kNothing);
    // A cool-down still at zero shows that the secondary click did not start a Block either.
    EXPECT_FLOAT_EQ(touch->blockCoolTime, 0.0f);
    // Released over a control, a press begun on the court still plays.
    Drag(kCourt, kBottomBar);
    // From y = 1400 to y = 1800 is 400 pixels downward, which touch control reads as a Cut.
    EXPECT_EQ(raket->hitKind, kCut);
}

// A panel's close button hides itself on release, so by the time the frame's input reaches the
// swipe reader the press no longer lies over a control: the press must still belong to it.
enum class Press { TapOverTwoFrames, ClickInOneFrame, FingerTap };

struct HidingControlCase {
    const char* name;
    Press press;
    int controlKind;
    BallState ball;
};

void PrintTo(const HidingControlCase& c, std::ostream* os) { *os << c.name; }

class HidingControl : public TouchTest, public ::testing::WithParamInterface<HidingControlCase> {
protected:
    // Sends the same press in three shapes, since the reader may meet the press and release in
    // separate frames or both at once.
    void PressOn(Press press, Vec2 at) {
        switch (press) {
        case Press::TapOverTwoFrames:
            Push(Kind::PointerDown, at);
            Frames(1);
            Push(Kind::PointerUp, at);
            Frames(1);
            break;
        case Press::ClickInOneFrame:
            Push(Kind::PointerDown, at);
            Push(Kind::PointerUp, at);
            Frames(1);
            break;
        // The tap runs through the finger translation first, with 0.05 seconds between down and
        // up. Whatever pointer events come out are pushed together and handled in one frame.
        case Press::FingerTap: {
            TouchGestures fingers;
            std::vector<InputEvent> events;
            fingers.FingerDown(1, at, 0.0, events);
            fingers.FingerUp(1, at, 0.05, events);
            for (InputEvent& e : events) world->input.Push(e);
            Frames(1);
            break;
        }
        }
    }
};

TEST_P(HidingControl, PlaysNoStroke) {
    const HidingControlCase& c = GetParam();
    // Kind 1 is swipe control and 0 is one-tap control; both have to leave the press to the
    // button.
    OptionManager::instance->ChangeControlKind(c.controlKind);
    data->touchKind = 0;
    Unlock(kToServes);
    // The panel is opened and given a frame before the button's screen rectangle is read for the
    // click.
    PanelOnOffManager::instance->PanelOnOff(1);
    Frames(1);
    Node* close = PanelOnOffManager::instance->Xbtn;
    ASSERT_TRUE(close->activeInHierarchy());
    Prepare(c.ball);
    PressOn(c.press, close->screenRect().center);
    // If the click had missed the button, the checks below would pass for the wrong reason, so the
    // test stops here.
    ASSERT_FALSE(close->activeInHierarchy()) << "the click closed the panel";
    EXPECT_FALSE(Serving());
    EXPECT_EQ(raket->hitKind, kNothing);
    EXPECT_FALSE(touch->isTouch);
    // The same press on the court plays.
    PressOn(c.press, kCourt);
    // Nothing is prepared again in between, so this proves that a press could have played in this
    // state and that the button alone held it back.
    EXPECT_TRUE(Serving());
}

const HidingControlCase kHidingControls[] = {
    {"SwipeTapServe", Press::TapOverTwoFrames, 1, BallState::PlayerToServe},
    {"SwipeClickServe", Press::ClickInOneFrame, 1, BallState::PlayerToServe},
    {"SwipeFingerServe", Press::FingerTap, 1, BallState::PlayerToServe},
    {"SwipeClickStroke", Press::ClickInOneFrame, 1, BallState::InPlay},
    {"SwipeFingerStroke", Press::FingerTap, 1, BallState::InPlay},
    {"OneTapTapServe", Press::TapOverTwoFrames, 0, BallState::PlayerToServe},
    {"OneTapClickServe", Press::ClickInOneFrame, 0, BallState::PlayerToServe},
    {"OneTapFingerStroke", Press::FingerTap, 0, BallState::InPlay},
};

INSTANTIATE_TEST_SUITE_P(TouchGestures, HidingControl, ::testing::ValuesIn(kHidingControls),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// With no move event, the travel must come from the release position itself. Screen y grows
// downward while touchDif counts upward: 1400 to 950 gives +450, enough for a Smash.
TEST_F(TouchTest, PressAndReleaseInOneFrameKeepTheirTravel) {
    Unlock(kToServes);
    Prepare(BallState::InPlay);
    Push(Kind::PointerDown, kCourt);
    Push(Kind::PointerUp, kCourt - Vec2{0.0f, 450.0f});
    Frames(1);
    EXPECT_EQ(raket->hitKind, kSmash);
    EXPECT_FLOAT_EQ(touch->touchDif.y, 450.0f);
}

TEST_F(TouchTest, SecondaryBlockLocksInputForHalfASecond) {
    data->touchKind = 0;
    Unlock(kToBlock);
    Prepare(BallState::InPlay);
    SecondaryClick(kCourt);
    EXPECT_EQ(raket->hitKind, kBlock);
    EXPECT_FLOAT_EQ(touch->blockCoolTime, TouchManager::kBlockCoolTime);

    // Cleared by hand so that an ignored tap can be told from the Block already recorded.
    raket->hitKind = kNothing;
    // The first tap falls inside the half second. The second comes after more than 0.6 seconds in
    // all, when input counts again.
    Seconds(0.3f);
    Swipe(0.0f);
    EXPECT_EQ(raket->hitKind, kNothing) << "input during the cool-down is ignored";
    Seconds(0.3f);
    Swipe(0.0f);
    EXPECT_EQ(raket->hitKind, kStroke);
}

TEST_F(TouchTest, SecondaryButtonNeedsTouchControlAndBlock) {
    // Each case breaks one condition alone: the first has everything unlocked but mouse control,
    // the second has touch control but Block still locked.
    struct Case { int touchKind; int unlocked; };
    for (Case c : {Case{1, kToServes}, Case{0, kNone}}) {
        data->touchKind = c.touchKind;
        Unlock(c.unlocked);
        Prepare(BallState::InPlay);
        SecondaryClick(kCourt);
        EXPECT_EQ(raket->hitKind, kNothing) << "touchKind " << c.touchKind;
        EXPECT_FLOAT_EQ(touch->blockCoolTime, 0.0f);
    }
}

TEST_F(TouchTest, OneTapControlLeavesThePointerToTheWholeScreenControl) {
    OptionManager::instance->ChangeControlKind(0);
    Unlock(kToServes);
    ASSERT_TRUE(OptionManager::instance->ClickScreen->activeSelf());

    Prepare(BallState::PlayerToServe);
    Drag(kCourt, kCourt - Vec2{0.0f, 450.0f});
    EXPECT_TRUE(Serving()) << "the whole-screen control serves";
    // The same drag would leave 450 here if the swipe reader had taken it.
    EXPECT_EQ(touch->touchDif.y, 0.0f) << "the swipe reader ignored the pointer";

}

TEST_F(TouchTest, OneTapControlSwingsWithTheGamesStroke) {
    OptionManager::instance->ChangeControlKind(0);
    Unlock(kToServes);
    Prepare(BallState::InPlay);
    Drag(kCourt, kCourt - Vec2{0.0f, 450.0f});
    EXPECT_TRUE(Serving());
    // The drag's length plays no part in this mode, so only the presence of a stroke is checked,
    // not which one.
    EXPECT_NE(raket->hitKind, kNothing) << "the game picks the stroke";
    EXPECT_EQ(touch->touchDif.y, 0.0f);
}

TEST_F(TouchTest, OneTapControlLiesUnderEveryOtherControl) {
    OptionManager::instance->ChangeControlKind(0);
    AdsBuffManager::instance->AdsBtn(2);   // the auto-play switch shows while ad auto time lasts
    // Completing the video by its operation name grants the ad's auto time, which makes the switch
    // appear. isAuto is then forced off so that the click has something to change.
    world->operations.Call("Implementation.CompleteRewardedVideo", 1);
    game->isAuto = false;
    Prepare(BallState::PlayerToServe);
    const Node* autoBtn = world->FindNode("AutoBtn");
    ASSERT_NE(autoBtn, nullptr);
    // Start and end are the same point, so this is a plain tap on the switch. It must turn
    // auto-play on without also reaching the whole-screen control, which would have served.
    Drag(autoBtn->position(), autoBtn->position());
    EXPECT_TRUE(game->isAuto);
    EXPECT_FALSE(Serving());
}

TEST_F(TouchTest, SwipeControlHidesTheWholeScreenControl) {
    // One-tap control is turned on first, so the whole-screen control is really showing before the
    // switch back has to hide it.
    OptionManager::instance->ChangeControlKind(0);
    OptionManager::instance->ChangeControlKind(1);
    EXPECT_FALSE(OptionManager::instance->ClickScreen->activeSelf());
    Prepare(BallState::PlayerToServe);
    ball->ScreenClick();  // the one-tap operation does nothing with swipe control
    EXPECT_FALSE(Serving());
}

// --- Keyboard --------------------------------------------------------------------------------

TEST_F(TouchTest, KeysPlayTheGestures) {
    struct Case { const char* key; int touchKind; int stroke; };
    const Case cases[] = {
        {"Space", 0, kStroke}, {"W", 0, kDrive}, {"Up", 0, kDrive}, {"E", 0, kSmash}, {"X", 1, kCut},
        {"Down", 0, kCut},     {"Z", 1, kBlock}, {"Z", 0, kCut},   {"B", 0, kBlock}, {"RightShift", 0, kBlock},
    };
    // Everything is unlocked, so each result comes from the key and the control kind and not from
    // a locked stroke falling back.
    Unlock(kToServes);
    for (const Case& c : cases) {
        data->touchKind = c.touchKind;
        // Sets the flight and hitKind afresh for each key, so a key that does nothing cannot pass
        // on the stroke of the one before.
        Prepare(BallState::InPlay);
        world->input.Push(InputEvent{Kind::KeyDown, {}, 0, c.key, {}});
        Frames(1);
        world->input.Push(InputEvent{Kind::KeyUp, {}, 0, c.key, {}});
        Seconds(0.6f);  // past a Block's cool-down
        EXPECT_EQ(raket->hitKind, c.stroke) << c.key << " touchKind " << c.touchKind;
    }
}

// The table above has "Up" play a Drive on the same prepared ball; with isTest set the key must
// not reach the strokes.
TEST_F(TouchTest, ArrowsAreTestKeysInTestMode) {
    game->isTest = true;
    Unlock(kToServes);
    Prepare(BallState::InPlay);
    world->input.Push(InputEvent{Kind::KeyDown, {}, 0, "Up", {}});
    Frames(1);
    EXPECT_EQ(raket->hitKind, kNothing);
}

}  // namespace
}  // namespace edgeball::testing
