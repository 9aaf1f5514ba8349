// The player's controller: the choice of the next stroke for either receiver, the recent
// kinds with drive exchange and smash attack, auto play's swing timing, the swing sides
// and the movement bounds.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "controller_fixture.h"

namespace edgeball::testing {
namespace {

// HitKindUpdate, currentBallKind and the ballKind history all use these numbers. Kind 0 is left
// out on purpose: it stands for a serve as an incoming ball and for an empty slot in the history.
constexpr int kBlock = 1, kCut = 2, kStroke = 3, kDrive = 4, kSmash = 5;

// None describes a rally ball. It differs from Normal through the incoming kind passed beside it,
// not through the ball's serve fields.
enum class Serve { None, Normal, Fast, Spin };

// One controller picks the next stroke for both sides, and ball->goingUp tells it who receives.
// These tests prepare the incoming ball, call the choice directly and look at hitKind and at the
// candidate list easyBall.
class RaketChoice : public RallyTable {
protected:
    // None and Normal leave the ball in the same state: both serve flags false and serve 1. What
    // marks a serve is kind 0, so callers pass 0 together with a serve and a real kind with None.
    void Incoming(int kind, Serve serve, bool lob) {
        raket->currentBallKind = kind;
        ball->isFastServe = serve == Serve::Fast;
        ball->isSpinServe = serve == Serve::Spin;
        // The number and the two flags have to agree: 2 goes with the fast flag, 3 with the spin
        // flag, 1 with neither.
        ball->serve = serve == Serve::Fast ? 2 : serve == Serve::Spin ? 3 : 1;
        ball->isLobing = lob;
    }

    // How often each kind comes out of `draws` choices.
    std::map<int, int> Draw(int draws) {
        // A kind that is never drawn gets no entry, so the keys are exactly the kinds that came
        // up.
        std::map<int, int> counts;
        for (int i = 0; i < draws; ++i) {
            raket->PlayerHitKindUpdate();
            ++counts[raket->hitKind];
        }
        return counts;
    }

    // Dropping the counts lets a test compare which kinds occurred, apart from how often.
    static std::set<int> Kinds(const std::map<int, int>& counts) {
        std::set<int> kinds;
        for (const auto& [kind, n] : counts) kinds.insert(kind);
        return kinds;
    }
};

TEST_F(RaketChoice, CandidatesByReceiverOpponentAndIncomingBall) {
    // expected is a weighted list, not a set: a kind written three times among four entries should
    // come up in three quarters of the draws.
    struct Case {
        const char* name;
        bool match;
        bool goingUp;  // the opponent (or partner) receives
        int opponentNumber;
        int incoming;
        Serve serve;
        bool lob;
        std::vector<int> expected;
    };
    // The lists are compared with easyBall element by element, so the order and the repeats matter
    // here as well as the kinds.
    const std::vector<Case> cases = {
        {"opponent 1 answers a Drive with Stroke", true, true, 1, kDrive, Serve::None, false, {kStroke}},
        {"opponent 1 answers a Smash with Stroke", true, true, 1, kSmash, Serve::None, false, {kStroke}},
        {"opponent 1 answers a lob softly", true, true, 1, kStroke, Serve::None, true, {kBlock, kCut, kStroke}},
        {"opponent 2 blocks a Drive", true, true, 2, kDrive, Serve::None, false, {kBlock}},
        {"opponent 3 cuts a spin serve", true, true, 3, 0, Serve::Spin, false, {kCut}},
        {"opponent 3 on a normal serve", true, true, 3, 0, Serve::Normal, false, {kBlock, kCut, kStroke}},
        {"opponent 4 drives every lob", true, true, 4, kCut, Serve::None, true, {kDrive}},
        {"opponent 5 smashes lobs three times in four", true, true, 5, kCut, Serve::None, true,
         {kDrive, kSmash, kSmash, kSmash}},
        {"opponent 4 on a Drive", true, true, 4, kDrive, Serve::None, false, {kBlock, kCut, kDrive}},
        {"opponent 9 on a Cut", true, true, 9, kCut, Serve::None, false, {kCut, kDrive}},
        {"opponent 2 on a fast serve", true, true, 2, 0, Serve::Fast, false, {kBlock, kStroke}},
        {"the player in a match uses the other column", true, false, 1, kBlock, Serve::None, false, {kCut, kStroke}},
        {"the player answers a Smash with Block", true, false, 1, kSmash, Serve::None, false, {kBlock}},
        {"the player on a lob", false, false, 1, kDrive, Serve::None, true, {kDrive, kSmash, kSmash, kSmash}},
        {"the partner on a spin serve", false, true, 1, 0, Serve::Spin, false, {kCut, kDrive}},
        {"the partner on a Stroke", false, true, 1, kStroke, Serve::None, false, {kBlock, kCut, kStroke, kDrive}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game->isMatch = c.match;
        // Auto play keeps the player's rows on the table's choice; in the lobby, swipe control
        // without it would leave the swiped stroke in place.
        game->isAuto = true;
        data.currentTraining = 6;  // free training keeps the table's choice in the lobby
        data.currentOpponent = c.opponentNumber;
        ball->goingUp = c.goingUp;
        Incoming(c.incoming, c.serve, c.lob);

        // Over 400 draws a share of 0.5 has a standard deviation of 0.025, so the tolerance of
        // 0.08 below is a little over three of them. Fewer draws would need a wider tolerance.
        const auto counts = Draw(400);
        EXPECT_EQ(raket->easyBall, c.expected);
        // The set ignores repeats, so this checks that each candidate appears and nothing else
        // does; the loop below checks the weights.
        EXPECT_EQ(Kinds(counts), std::set<int>(c.expected.begin(), c.expected.end()));
        // A kind listed k times of n is drawn about k/n of the time.
        for (int kind : std::set<int>(c.expected.begin(), c.expected.end())) {
            // For {Drive, Smash, Smash, Smash} the Smash share is 3 / 4 = 0.75, and measured
            // values from 0.67 to 0.83 pass.
            const double share = static_cast<double>(std::count(c.expected.begin(), c.expected.end(), kind)) / static_cast<double>(c.expected.size());
            EXPECT_NEAR(counts.at(kind) / 400.0, share, 0.08) << "kind " << kind;
        }
    }
}

// An incoming kind without a list of its own leaves easyBall as it was, and the draw is still made
// from it.
TEST_F(RaketChoice, UnlistedIncomingKindDrawsFromThePreviousList) {
    game->isMatch = true;
    game->isAuto = true;
    // Opponent 2 has a single answer to a Drive, so the old list holds one kind and the later draw
    // has a certain result.
    data.currentOpponent = 2;
    ball->goingUp = true;
    Incoming(kDrive, Serve::None, false);
    raket->PlayerHitKindUpdate();
    ASSERT_EQ(raket->easyBall, std::vector<int>{kBlock});
    raket->currentBallKind = 9;
    // A value outside the list shows that the second call really draws again: it has to replace
    // kSmash with kBlock.
    raket->hitKind = kSmash;
    raket->PlayerHitKindUpdate();
    EXPECT_EQ(raket->easyBall, std::vector<int>{kBlock});
    EXPECT_EQ(raket->hitKind, kBlock);
}

// When the partner receives, the training number decides the mix of kinds. Serve training, number
// 0, also looks at the type of serve, while 1 to 5 are tried with a rally Stroke.
TEST_F(RaketChoice, TrainingPartnerPlaysTheBallsToTrainOn) {
    struct Case {
        int training;
        Serve serve;
        // These are probabilities per kind and add up to 1 in each row; a kind that is left out
        // must not be drawn at all.
        std::map<int, double> shares;
    };
    const std::vector<Case> cases = {
        {0, Serve::Fast, {{kBlock, 0.5}, {kStroke, 0.5}}},
        {0, Serve::Spin, {{kCut, 0.5}, {kDrive, 0.5}}},
        {0, Serve::Normal, {{kBlock, 0.25}, {kCut, 0.25}, {kStroke, 0.25}, {kDrive, 0.25}}},
        {1, Serve::None, {{kStroke, 1.0 / 3}, {kDrive, 2.0 / 3}}},
        {2, Serve::None, {{kCut, 0.5}, {kDrive, 0.5}}},
        {3, Serve::None, {{kBlock, 1.0 / 3}, {kStroke, 2.0 / 3}}},
        {4, Serve::None, {{kCut, 2.0 / 3}, {kDrive, 1.0 / 3}}},
        {5, Serve::None, {{kBlock, 1.0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("training " + std::to_string(c.training));
        game->isMatch = false;
        data.currentTraining = c.training;
        ball->goingUp = true;
        // Serve rows need incoming kind 0, since that is what makes the ball a serve; the other
        // rows get a Stroke.
        Incoming(c.serve == Serve::None ? kStroke : 0, c.serve, false);
        const auto counts = Draw(600);
        std::set<int> expectedKinds;
        for (const auto& [kind, share] : c.shares) {
            expectedKinds.insert(kind);
            // A kind that never came up counts as share 0 and fails the comparison, where a plain
            // at() would throw. With 600 draws, a share of 1/3 means about 200 hits, and roughly
            // 158 to 242 pass.
            EXPECT_NEAR(counts.count(kind) ? counts.at(kind) / 600.0 : 0.0, share, 0.07) << "kind " << kind;
        }
        // The loop above looks at listed kinds alone, so this comparison is what catches an
        // unexpected one.
        EXPECT_EQ(Kinds(counts), expectedKinds);
        // The last drawn kind is also kept in freeTrainingBallKind, so the two must agree after
        // the final draw.
        EXPECT_EQ(raket->freeTrainingBallKind, raket->hitKind);
    }
}

// The player's stroke is forced to the trained one by auto play or by one-tap control. With swipe
// control, number 1, the stroke already in hitKind survives. The first row shows that auto play
// wins over swipe control.
TEST_F(RaketChoice, PlayerAnswersWithTheTrainedStrokeUnlessSwiping) {
    struct Case {
        const char* name;
        bool autoPlay;
        int controlKind;
        int training;
        int expected;  // the swiped stroke is kSmash
    };
    const std::vector<Case> cases = {
        {"auto play in Cut training", true, 1, 2, kCut},
        {"one-tap control in Drive training", false, 0, 4, kDrive},
        {"swipe control keeps the swiped stroke", false, 1, 1, kSmash},
        {"swipe control in free training", false, 1, 6, kSmash},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game->isMatch = false;
        game->isAuto = c.autoPlay;
        data.controlKind = c.controlKind;
        data.currentTraining = c.training;
        ball->goingUp = false;
        Incoming(kStroke, Serve::None, false);
        // hitKind is set to the swiped stroke before each call, because the call may overwrite it.
        // Repeating it 20 times would expose a random draw that happened to give the expected kind
        // once.
        for (int i = 0; i < 20; ++i) {
            raket->hitKind = kSmash;
            raket->PlayerHitKindUpdate();
            ASSERT_EQ(raket->hitKind, c.expected);
        }
    }
}

// HitKindUpdate sets the clip name and readyTime together. The name becomes part of the clip that
// is played and readyTime decides when auto play starts it, so the two must belong to the same
// kind.
TEST_F(RaketChoice, SwingNameAndLeadTimeFollowTheKind) {
    struct Case {
        int kind;
        const char* name;
        float ready;
    };
    for (const Case& c : std::vector<Case>{{kBlock, "Block", 0.099f}, {kCut, "Cut", 0.286f}, {kStroke, "Stroke", 0.11f},
                                           {kDrive, "Drive", 0.286f}, {kSmash, "Smash", 0.495f}}) {
        raket->HitKindUpdate(c.kind);
        EXPECT_EQ(raket->hitKindString, c.name);
        EXPECT_FLOAT_EQ(raket->readyTime, c.ready);
    }
    // Smash was the last kind in the loop, so its name and time are what must remain.
    raket->HitKindUpdate(0);  // a serve leaves both as they were
    EXPECT_EQ(raket->hitKindString, "Smash");
    EXPECT_FLOAT_EQ(raket->readyTime, 0.495f);

    // Block is 3 frames (3 x 0.033 = 0.099) and Smash 15 (0.495). The other counts are not whole:
    // 0.11 is 3 1/3 frames and 0.286 is 8 2/3, so they must not be rounded to integers.
    raket->HitDelayTimeSetting();  // frames x 0.033 s
    EXPECT_NEAR(raket->readyTimeBlock, 0.099f, 1e-6f);
    EXPECT_NEAR(raket->readyTimeStroke, 0.11f, 1e-6f);
    EXPECT_NEAR(raket->readyTimeCut, 0.286f, 1e-6f);
    EXPECT_NEAR(raket->readyTimeDrive, 0.286f, 1e-6f);
    EXPECT_NEAR(raket->readyTimeSmash, 0.495f, 1e-6f);
}

// --- Recent kinds ---------------------------------------------------------------------

using RaketHistory = RallyTable;

TEST_F(RaketHistory, NewestKindShiftsInAndDriveExchangeNeedsThreeDrivesBefore) {
    // Five kinds go into four slots: the newest lands in entry 0 and the first one, 1, drops off
    // the end.
    for (int k : {1, 2, 3, 4, 5}) raket->RecentBallKindSetting(k);
    EXPECT_EQ(raket->ballKind, (std::array<int, 4>{5, 4, 3, 2}));
    raket->RecentBallKindInitialize();
    EXPECT_EQ(raket->ballKind, (std::array<int, 4>{0, 0, 0, 0}));

    // The exchange depends on entries 1 to 3 all being Drives; entry 0 does not count. After three
    // Drives the history is {4, 4, 4, 0}, which is not enough. Any fourth kind moves them to
    // {fourth, 4, 4, 4}, even 0 or a Block. A Stroke after that gives {3, fourth, 4, 4}, which
    // keeps the exchange going if the fourth was a Drive too.
    for (int fourth : {0, kBlock, kSmash, kDrive}) {
        SCOPED_TRACE(fourth);
        raket->RecentBallKindInitialize();
        for (int i = 0; i < 3; ++i) raket->RecentBallKindSetting(kDrive);
        EXPECT_FALSE(raket->isDriveFight);  // three drives, but the oldest slot is still empty
        raket->RecentBallKindSetting(fourth);
        EXPECT_TRUE(raket->isDriveFight);
        raket->RecentBallKindSetting(kStroke);
        EXPECT_EQ(raket->isDriveFight, fourth == kDrive);
    }
}

// HitKindUpdate raises or clears isSmashAttack from the newest entry of the history, the ball's
// lob, net and out flags and the kind chosen next. The flag persists between calls, so each case
// is a sequence of shots.
TEST_F(RaketHistory, SmashAttackRunsFromASmashedLobUntilAGoodOtherShot) {
    struct Step {
        int newest;  // the shot just hit (ballKind entry 0)
        bool lob, net, out;
        int nextKind;
        bool attack;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    // In the sequence that ends the attack, choosing Block as the answer to a Smash does not clear
    // the flag yet. It falls one step later, when that Block is the newest shot and is neither in
    // the net nor out.
    const std::vector<Case> cases = {
        {"a smash answer to a lob starts it", {{kStroke, true, false, false, kSmash, true}}},
        {"a Drive answer to a lob does not", {{kStroke, true, false, false, kDrive, false}}},
        {"a Smash without a lob does not", {{kStroke, false, false, false, kSmash, false}}},
        {"it lasts while Smashes come",
         {{kStroke, true, false, false, kSmash, true}, {kSmash, false, false, false, kBlock, true}}},
        {"a good Block return ends it",
         {{kStroke, true, false, false, kSmash, true}, {kSmash, false, false, false, kBlock, true},
          {kBlock, false, false, false, kCut, false}}},
        {"a Block return into the net keeps it",
         {{kStroke, true, false, false, kSmash, true}, {kBlock, false, true, false, kCut, true}}},
        {"a Block return out keeps it",
         {{kStroke, true, false, false, kSmash, true}, {kBlock, false, false, true, kCut, true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Several cases finish with the attack still running, so the flag is cleared by hand along
        // with the history.
        raket->isSmashAttack = false;
        raket->RecentBallKindInitialize();
        for (const Step& s : c.steps) {
            // The shot just hit must enter the history, and the ball flags must be set, before
            // HitKindUpdate, because its decision about the attack reads them.
            raket->RecentBallKindSetting(s.newest);
            ball->isLobing = s.lob;
            ball->isNet = s.net;
            ball->isOut = s.out;
            raket->HitKindUpdate(s.nextKind);
            EXPECT_EQ(raket->isSmashAttack, s.attack);
        }
    }
}

// --- Auto play's timing ------------------------------------------------------------------

class RaketAutoPlay : public RallyTable {
protected:
    void SetUp() override {
        game->isAuto = true;
        // The impact is recorded but not passed on, so the racket never strikes the ball and the
        // prepared flight stays as it was. Other events, such as HandToFist, still reach their
        // handler.
        RecordEvents(*playerAni->PlayerAni, {"HitBall"});
    }

    // A ball coming down that reaches the player's meeting point `hitDuration` after the hit.
    void IncomingBall(float hitDuration) {
        BallInFlight(false, {0.0f, 1.0f});
        // BallInFlight leaves the hit timer alone, so both of its values are set here. Starting
        // from 0 makes hitTime run in step with the test's clock.
        ball->hitTime = 0.0f;
        ball->hitDuration = hitDuration;
        // The point is taken relative to where the player stands now, because earlier runs may
        // have moved it. One unit to the right is within reach, which selects the plain R clips.
        ball->nextPlayerDesti = raket->transform.position() + Vec2{1.0f, 0.0f};
    }

    // Returns the clock of the earliest matching event, or -1 if there is none. The clock starts
    // at 0 and grows, so a negative result cannot be mistaken for a time.
    float FirstAt(const std::string& function) const {
        for (const Fired& f : fired) {
            if (f.function == function) return f.at;
        }
        return -1.0f;
    }
    float ImpactAt() const { return FirstAt("HitBall"); }
};

// Whole frames are run through each stroke, and the recorded event times are compared with the
// lead time. A Smash at 1/30 s shows the path: 1.1 x 0.495 = 0.5445, so the swing may start from
// 0.4555 and does so in frame 14 at 0.467. The impact is due from 0.962 and falls in frame 29 at
// 0.967, before the meeting at 1.0.
TEST_F(RaketAutoPlay, ImpactFrameMeetsTheBallAtEveryLeadTime) {
    struct Case {
        int kind;
        const char* clip;
    };
    const std::vector<Case> cases = {
        {kBlock, "BlockR"}, {kCut, "CutR"}, {kStroke, "StrokeR"}, {kDrive, "DriveR"}, {kSmash, "SmashR"}};
    // Two frame lengths are used because both start and impact are rounded up to a frame; the
    // limits below therefore grow with the frame.
    for (float frame : {1.0f / 60.0f, 1.0f / 30.0f}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.clip) + " at frame " + std::to_string(frame));
            playerAni->PlayerAni->Play("Idle");
            playerAni->isSwingRaket = false;
            // FirstAt returns the earliest record, so events from the previous stroke would hide
            // the new ones. The clock has to restart with them, since the limits below count from
            // 0.
            fired.clear();
            clock = 0.0f;
            raket->HitKindUpdate(c.kind);
            const float ready = raket->readyTime;
            // The ball is due at 1.0 s. The loop stops at the impact, or at 1.2 s if no impact
            // comes, so a missing swing fails the checks instead of hanging.
            IncomingBall(1.0f);
            while (clock < 1.2f && ImpactAt() < 0.0f) Frame(frame);

            EXPECT_EQ(playerAni->PlayerAni->CurrentClipName(), c.clip);  // auto play swings without "Tap"
            // The swing starts in the first frame at or after 1.1 lead times before the
            // meeting; the clip's first events fire one frame after it is entered.
            const float start = FirstAt("HandToFist") - frame;
            // The small margins absorb rounding in the summed clock. If HandToFist never fired,
            // start would be below -1 and this check would fail.
            EXPECT_GE(start, 1.0f - 1.1f * ready - 1e-4f);
            EXPECT_LT(start, 1.0f - 1.1f * ready + frame + 1e-4f);
            // The impact comes one lead time after the start (in the frame that reaches it),
            // a tenth of a lead time before the ball reaches the meeting point.
            EXPECT_GE(ImpactAt() - start, ready - 1e-4f);
            // Two roundings are kept apart: the wait for the start may cost up to one frame, and
            // the clip may need up to one more to reach its impact.
            EXPECT_LT(ImpactAt() - start, ready + frame + 1e-4f);
        }
    }
}

// Each case spoils one condition of a ball that is otherwise coming down, in reach and due, so
// that condition alone has to hold the swing back.
TEST_F(RaketAutoPlay, NoAutoSwingAtBallsItMustNotPlay) {
    struct Case {
        const char* name;
        std::function<void(RallyTable&)> set;
    };
    const std::vector<Case> cases = {
        {"the ball is going up", [](RallyTable& t) { t.ball->goingUp = true; }},
        {"a serve leg is still to fly", [](RallyTable& t) { t.ball->isServe = 1; }},
        {"no flight has begun", [](RallyTable& t) { t.ball->progress = 0.0f; }},
        {"the ball struck the net", [](RallyTable& t) { t.ball->isNetBall = true; }},
        {"an edge ball", [](RallyTable& t) { t.ball->isEdge = 2; }},
        {"the rally is decided", [](RallyTable& t) { t.ball->isFinish = true; }},
        {"the shot was aimed out", [](RallyTable& t) { t.ball->isOutBallHit = true; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        playerAni->isSwingRaket = false;
        raket->HitKindUpdate(kStroke);
        // IncomingBall restores the fields changed by the previous case and also puts hitTime to
        // 0. The timer must therefore be advanced after it, and the case's own change comes last.
        IncomingBall(0.5f);
        ball->hitTime = 0.5f;  // the moment has come
        c.set(*this);
        raket->HiBallWhenHitPosFun();
        EXPECT_FALSE(playerAni->isSwingRaket);
    }
}

// --- Swing sides ---------------------------------------------------------------------------

TEST_F(RallyTable, RaketSwingSideByMeetingPoint) {
    struct Case {
        float x;  // meeting point, the player stands at x 0 with reach 4
        const char* clip;
        bool lunge;
    };
    // The sides mirror those of the opponent: negative x is the player's left. Each range includes
    // its lower edge, so -2.0 is still a plain left stroke while 2.0 is already RF, and -4.0 is in
    // reach while 4.0 is a lunge.
    const std::vector<Case> cases = {
        {-4.01f, "SwingLF", true}, {-4.0f, "DriveLFTap", false}, {-2.0f, "DriveLTap", false}, {-0.1f, "DriveLTap", false},
        {0.0f, "DriveRTap", false}, {2.0f, "DriveRFTap", false}, {3.99f, "DriveRFTap", false}, {4.0f, "SwingRF", true},
    };
    // Under swipe control normal strokes play the clips ending in Tap.
    data.controlKind = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        playerAni->PlayerAni->Play("Idle");
        playerAni->isSwingRaket = false;
        raket->isSwingFarBall = false;
        // The first case is a lunge and leaves hitKind at kBlock; without this reset the next one
        // would not start as a Drive.
        raket->hitKind = kDrive;
        raket->HitKindUpdate(kDrive);
        BallInFlight(false, {0.0f, 0.0f});
        ball->nextPlayerDesti = {c.x, -4.0f};
        raket->HiBallWhenHitPosFun();
        Animators(0.0f);
        EXPECT_TRUE(playerAni->isSwingRaket);
        EXPECT_EQ(playerAni->PlayerAni->CurrentClipName(), c.clip);
        EXPECT_EQ(raket->isSwingFarBall, c.lunge);
        EXPECT_EQ(raket->hitKind, c.lunge ? kBlock : kDrive);
        // The suffix is set for lunges too, although the SwingLF and SwingRF clips do not carry
        // it.
        EXPECT_EQ(raket->tapString, "Tap");
    }
}

TEST_F(RallyTable, RaketInputSwingReplacesARunningSwingButNotDuringAServeLeg) {
    // Swipe control lets a new input cut off the running swing, so the stages below build on one
    // another and the clip name tells whether the latest request was accepted.
    data.controlKind = 1;
    raket->HitKindUpdate(kStroke);
    BallInFlight(false, {0.0f, 0.0f});
    ball->nextPlayerDesti = {1.0f, -4.0f};
    raket->HiBallWhenHitPosFun();
    // The Stroke is taken 0.05 s into its clip, so the Cut that follows meets a swing in progress.
    Animators(0.05f);
    raket->HitKindUpdate(kCut);
    raket->HiBallWhenHitPosFun();
    Animators(0.0f);
    EXPECT_EQ(playerAni->PlayerAni->CurrentClipName(), "CutRTap");

    // The pending kind is now Block, so an accepted request would leave the Cut clip; during a
    // serve leg it is refused.
    ball->isServe = 1;
    raket->HitKindUpdate(kBlock);
    raket->HiBallWhenHitPosFun();
    Animators(0.0f);
    EXPECT_EQ(playerAni->PlayerAni->CurrentClipName(), "CutRTap");

    data.controlKind = 0;  // one-tap control never replaces a swing
    // The serve leg is removed again so that the control kind is the one thing left to block the
    // replacement. Block is still the selected kind.
    ball->isServe = 0;
    raket->HiBallWhenHitPosFun();
    Animators(0.0f);
    EXPECT_EQ(playerAni->PlayerAni->CurrentClipName(), "CutRTap");
}

// --- Movement ------------------------------------------------------------------------------

using RaketMovement = RallyTable;

// The run is aimed at nextPlayerDesti and its direction is shown through one animator flag. Frame
// does not move the ball, so its place is the same before and after the step.
TEST_F(RaketMovement, RunsTowardTheMeetingPointWithOneFlag) {
    struct Case {
        Vec2 desti;
        const char* flag;
    };
    // The flag comes from the offset to the player at (0, -4): 2.0 sideways gives the F variant
    // and 0.8 the plain one. In the MoveUp case the offset is 0.3 across and 1.0 up, and the
    // vertical direction wins.
    const std::vector<Case> cases = {
        {{2.0f, -4.0f}, "MoveRF"}, {{0.8f, -4.0f}, "MoveR"}, {{-2.0f, -4.0f}, "MoveLF"},
        {{-0.8f, -4.0f}, "MoveL"}, {{0.3f, -3.0f}, "MoveUp"}, {{0.0f, -4.5f}, "MoveDown"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flag);
        // The previous case moved the player, and the offsets in the table hold only from this
        // spot.
        raket->transform.SetPosition({0.0f, -4.0f});
        raket->moveSpeed = 2.0f;
        // Travel is counted from the opponent's y of 5. The extra 0.1 puts the ball just past the
        // reaction distance, whatever reactRange is set to.
        BallInFlight(false, {0.0f, 5.0f - raket->reactRange - 0.1f});
        ball->nextPlayerDesti = c.desti;
        const float before = Distance(raket->transform.position(), c.desti);
        Frame(0.02f);
        // The step is the remaining distance x moveSpeed x frame time.
        EXPECT_NEAR(Distance(raket->transform.position(), c.desti), before * (1.0f - 2.0f * 0.02f), 1e-4f);
        // All six flags are read, which also shows that the flag of the previous case has been
        // taken down.
        for (const char* name : {"MoveR", "MoveL", "MoveRF", "MoveLF", "MoveUp", "MoveDown"})
            EXPECT_EQ(playerAni->PlayerAni->GetBool(name), std::string(name) == c.flag) << name;
    }
}

TEST_F(RaketMovement, WaitsUntilTheBallHasTravelledTheReactionDistance) {
    raket->transform.SetPosition({0.0f, -4.0f});
    // The distance is fixed at 1 so that the test does not depend on the default; the ball would
    // have to come down to about y 4 before the player reacts.
    raket->reactRange = 1.0f;
    BallInFlight(false, {0.0f, 4.5f});  // the opponent stands at y 5: only 0.5 travelled
    ball->nextPlayerDesti = {2.0f, -4.0f};
    playerAni->PlayerAni->Play("Idle");
    Frame(0.02f);
    EXPECT_FLOAT_EQ(raket->transform.position().x, 0.0f);
}

TEST_F(RallyTable, MovementBoundsOfBothCharacters) {
    struct Case {
        bool player;
        float y;
        float expected;  // after one frame of 0.02 s at 15 units per second
    };
    // A character outside its range is pushed back by 15 x 0.02 = 0.3 per frame and stops at the
    // limit. From -1.4 a full step would reach -1.7, but the result is -1.5. Likewise 3.9 ends at
    // 4.0, not 4.2. The rows at -5 and 8 are inside and do not move.
    const std::vector<Case> cases = {
        {true, -0.5f, -0.8f}, {true, -1.4f, -1.5f}, {true, -12.0f, -11.7f}, {true, -5.0f, -5.0f},
        {false, 3.0f, 3.3f}, {false, 3.9f, 4.0f}, {false, 12.0f, 11.7f}, {false, 8.0f, 8.0f},
    };
    ball->progress = 0.0f;  // no flight: both walk home at 1 unit per second, home is where they stand
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.player) + " " + std::to_string(c.y));
        Node& who = c.player ? raket->transform : opponent->transform;
        // Position and home must be the same point, or the walk home would add up to 0.02 to the
        // movement measured here.
        who.SetPosition({1.0f, c.y});
        (c.player ? raket->originalPos : opponent->originalPos) = {1.0f, c.y};
        Frame(0.02f);
        EXPECT_NEAR(who.position().y, c.expected, 1e-5f);
        // The push acts along y alone.
        EXPECT_FLOAT_EQ(who.position().x, 1.0f);
    }
}

TEST_F(RaketMovement, StandsStillWhileSwingingAndInServeTrainingWhileServing) {
    raket->transform.SetPosition({0.0f, -4.0f});
    // Home lies 2 units away and no flight is on, so the player would walk in each stage unless
    // something holds it.
    raket->originalPos = {0.0f, -6.0f};
    ball->progress = 0.0f;
    playerAni->isSwingRaket = true;
    Frame(0.1f);
    EXPECT_FLOAT_EQ(raket->transform.position().y, -4.0f);

    // The swing is over, so serve training with the player serving is now what keeps it in place.
    playerAni->isSwingRaket = false;
    data.currentTraining = 0;
    game->isPlayerServe = true;
    Frame(0.1f);
    EXPECT_FLOAT_EQ(raket->transform.position().y, -4.0f);

    // isPlayerServe is still true, so serving alone does not hold the player; it takes training 0
    // as well.
    data.currentTraining = 3;
    Frame(0.1f);
    EXPECT_NEAR(raket->transform.position().y, -4.1f, 1e-5f);  // home at 1 unit per second
}

}  // namespace
}  // namespace edgeball::testing
