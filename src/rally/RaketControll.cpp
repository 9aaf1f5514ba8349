/*
 * Chooses the next stroke for whichever side receives, and times the swings and moves the figure
 * of the player. A choice starts in PlayerHitKindUpdate: table candidates, then lobby training
 * rules, then HitKindUpdate, which turns the kind into the trigger name and lead time that both
 * characters' swing code reads. The recent-kind history, newest first, tells the training rules
 * what was just played. Each frame Update may start an automatic swing and then moves the player
 * unless a swing is running. Start should run once the player's animation driver exists, since the
 * lead times are read from its clips.
 */
#include "rally/RaketControll.h"

#include <cmath>
#include <string_view>

#include <spdlog/spdlog.h>

#include "platform/runtime/Node.h"
#include "platform/runtime/World.h"
#include "progression/TrainingMode.h"
#include "rally/AnimationClips.h"
#include "rally/BallControll.h"
#include "rally/BallLinks.h"
#include "rally/HitKind.h"
#include "rally/MeetingPoint.h"
#include "text/LanguageManager.h"
#include "text/TextEntry.h"

namespace edgeball {

namespace {

using Candidates = std::vector<int>;
// More than any table below lists: the chosen candidates are copied into a kept buffer.
constexpr std::size_t kMostCandidates = 8;

// Columns of the answer tables: the lobby or player's side, then opponents 1, 2, 3 and 4+.
enum Column { kOther, kOpp1, kOpp2, kOpp3, kOpp4 };

// Rows by incoming ball: normal, fast and spin serve, then Block to Smash.
enum Row { kNormalServe, kFastServe, kSpinServe, kRowBlock, kRowCut, kRowStroke, kRowDrive, kRowSmash, kRowCount };

// Indexed by Row, then Column, so the order must match both enums; the entries are HitKind
// numbers. A Cut coming at opponent 3 finds {2}, so it is answered with a Cut. No cell is empty,
// which lets the training code draw from one without a check.
const std::array<std::array<Candidates, 5>, kRowCount> kAnswers = {{
    {{{1, 2, 3, 4}, {3}, {1, 3}, {1, 2, 3}, {1, 2, 3, 4}}},  // normal serve
    {{{1, 3}, {3}, {1, 3}, {1, 3}, {1, 3}}},                 // fast serve
    {{{2, 4}, {1, 3}, {1, 3}, {2}, {2, 4}}},                 // spin serve
    {{{2, 3}, {3}, {3}, {2, 3}, {2, 3}}},                    // Block
    {{{2, 4}, {3}, {3}, {2}, {2, 4}}},                       // Cut
    {{{1, 2, 3, 4}, {3}, {1, 3}, {1, 2, 3}, {1, 2, 3, 4}}},  // Stroke
    {{{1, 2, 4}, {3}, {1}, {1, 2}, {1, 2, 4}}},              // Drive
    {{{1}, {3}, {1}, {1}, {1}}},                             // Smash
}};

// What the training partner plays so that the player gets the trained ball (trainings 1-5).
const std::array<Candidates, 6> kPartnerByTraining = {{
    {},          // serve training: by the serve, below
    {3, 4, 4},   // Block training
    {2, 4},      // Cut training
    {1, 3, 3},   // Stroke training
    {2, 2, 4},   // Drive training
    {1},         // Smash training (the partner lobs every ball)
}};

// Indexed by HitKind. These are the first part of the animator's trigger names, so they stay
// untranslated; the text shown to the player comes from HitKindName.
const std::array<const char*, 6> kKindNames = {"", "Block", "Cut", "Stroke", "Drive", "Smash"};

// Gives an empty string when there is no training manager or the kind is outside its list.
std::string HitKindName(int kind) {
    if (!TrainingManager::instance || kind < 0 || kind >= TrainingManager::kHitKindCount) return {};
    return TrainingManager::instance->HitKindName[static_cast<std::size_t>(kind)];
}

// The training text pop: optionally a new text, then its "TextPop" trigger.
void TextPop(const std::string* text) {
    if (TrainingManager::instance != nullptr) TrainingManager::instance->TextPopOn(text);
}
void TextPop(const std::string& text) { TextPop(&text); }

int ServeRow(const BallControll& ball) {
    // Fast is tested first, so a serve flagged both fast and spin is answered from the fast row.
    if (ball.isFastServe) return kFastServe;
    if (ball.isSpinServe) return kSpinServe;
    return kNormalServe;
}

// Row of the incoming shot, or -1 for a kind the tables do not list.
int IncomingRow(const BallControll& ball, int incoming) {
    if (incoming == kServe) return ServeRow(ball);
    // The kinds from Block to Smash run in the same order as their rows, so an offset is enough:
    // Drive gives 3 + 4 - 1 = 6, which is kRowDrive.
    if (incoming >= kBlock && incoming <= kSmash) return kRowBlock + incoming - kBlock;
    return -1;
}

// Numbers of 1 and below share the first column, and 4 and above share the last.
Column OpponentColumn(int n) {
    if (n <= 1) return kOpp1;
    if (n == 2) return kOpp2;
    if (n == 3) return kOpp3;
    return kOpp4;
}

// Repeats act as weights: Smash fills three of the four entries.
const Candidates kLobStrong{kDrive, kSmash, kSmash, kSmash};
const Candidates kLobDriveOnly{kDrive};
const Candidates kLobSafe{kBlock, kCut, kStroke};

// From opponent 5 on the lob is attacked like on the player's side, opponent 4 only drives it, and
// opponents up to 3 play it back without attacking.
const Candidates& LobAnswers(bool opponentReceives, int n) {
    if (!opponentReceives || n >= 5) return kLobStrong;
    if (n == 4) return kLobDriveOnly;
    return kLobSafe;
}

// Leaves out serve training, whose number is not a stroke to play; for the others the training
// number is also the HitKind.
bool InTraining(int training) { return training >= kBlockTraining && training <= kSmashTraining; }

}  // namespace

RaketControll::RaketControll(World& w, Node& character) : Behaviour(w, "RaketControll"), SingleInstance(this), transform(character) {
    RegisterContract(*this);
    // The longest list holds four kinds, so copying candidates in later fits this buffer without a
    // new allocation.
    easyBall.reserve(kMostCandidates);
}

RaketControll::~RaketControll() = default;

void RaketControll::Start() {
    if (!BallPos && BallControll::instance) BallPos = &BallControll::instance->transform;
    // The swings' lead times come from the player's clips.
    const PlayerAniController* player = PlayerAniController::instance;
    // Without the player's animation driver the built-in times are used.
    const LeadTimes lead = player != nullptr ? SwingLeadTimes(player->controller) : BuiltInLeadTimes();
    readyTimeBlock = lead[kBlock];
    readyTimeStroke = lead[kStroke];
    readyTimeCut = lead[kCut];
    readyTimeDrive = lead[kDrive];
    readyTimeSmash = lead[kSmash];
    RecentBallKindInitialize();
    originalPos = transform.position();
}

void RaketControll::HitDelayTimeSetting() {
    readyTimeBlock = oneFrameSec * 3.0f;
    readyTimeStroke = oneFrameSec * 5.0f / 1.5f;
    readyTimeCut = oneFrameSec * 13.0f / 1.5f;
    readyTimeDrive = oneFrameSec * 13.0f / 1.5f;
    readyTimeSmash = oneFrameSec * 15.0f;
}

void RaketControll::AbilityUpdate() {
    const AbilityManager* ab = AbilityManager::instance;
    if (!ab) return;
    hitRange = ab->playerHitRange;
    moveSpeed = ab->playerMoveSpeed;
    reactRange = ab->playerReactRange;
}

void RaketControll::RecentBallKindInitialize() { ballKind = {0, 0, 0, 0}; }

void RaketControll::RecentBallKindSetting(int kind) {
    // Shifts from the old end, since the other direction would copy the newest kind through the
    // whole array: {4, 2, 0, 0} with kind 3 becomes {3, 4, 2, 0}.
    ballKind[3] = ballKind[2];
    ballKind[2] = ballKind[1];
    ballKind[1] = ballKind[0];
    ballKind[0] = kind;
    isDriveFight = ballKind[1] == kDrive && ballKind[2] == kDrive && ballKind[3] == kDrive;
}

// --- Choosing the next stroke -------------------------------------------------------

void RaketControll::PlayerHitKindUpdate() {
    const BallControll* ball = BallControll::instance;
    // With manual control and the ball coming to the player, the table draw is skipped and hitKind
    // stays as it was set. The far side has its stroke drawn in every mode.
    if (ball && (ball::IsAuto() || ball->goingUp || ball::ControlKind() == 0)) ChooseCandidates();
    // Runs after the draw so that a training's stroke replaces the drawn one, and before
    // HitKindUpdate so that name and lead time fit the final kind.
    if (ball && !ball::IsMatch()) LobbyChoice();
    HitKindUpdate(hitKind);
}

void RaketControll::ChooseCandidates() {
    const BallControll& ball = *BallControll::instance;
    const bool opponentReceives = ball::IsMatch() && ball.goingUp;
    const int n = ball::CurrentOpponent();
    // A lob overrides the row of the shot that made it.
    if (ball.isLobing) {
        easyBall = LobAnswers(opponentReceives, n);
    } else if (int row = IncomingRow(ball, currentBallKind); row >= 0) {
        const Column column = opponentReceives ? OpponentColumn(n) : kOther;
        easyBall = kAnswers[static_cast<std::size_t>(row)][column];
    }
    // The upper end is exclusive: four candidates give indexes 0 to 3.
    if (!easyBall.empty()) hitKind = easyBall[static_cast<std::size_t>(world.random.Range(0, static_cast<int>(easyBall.size())))];
}

void RaketControll::LobbyChoice() {
    if (BallControll::instance->goingUp) PartnerTrainingChoice();
    else PlayerReceivingInLobby();
}

// The partner receives: it plays the balls the player trains on, and the pop tells the
// player when the shot was not the trained one.
void RaketControll::PartnerTrainingChoice() {
    const BallControll& ball = *BallControll::instance;
    const int training = ball::CurrentTraining();
    if (training >= kServeTraining && training <= kSmashTraining) {
        // The serve is answered from the lobby column, and trainings 1-5 from the partner's list.
        // Repeats weigh here too: {3, 4, 4} plays a Drive two times in three.
        const Candidates& list = training == kServeTraining ? kAnswers[static_cast<std::size_t>(ServeRow(ball))][kOther]
                                                            : kPartnerByTraining[static_cast<std::size_t>(training)];
        hitKind = list[static_cast<std::size_t>(world.random.Range(0, static_cast<int>(list.size())))];
    }
    // Kept for when the ball comes back, because PlayerReceivingInLobby names the partner's stroke
    // from it.
    freeTrainingBallKind = hitKind;

    const float ballY = BallPos ? BallPos->position().y : ball.transform.position().y;
    // ballKind[0] is the newest shot. A serve is not held against the player, and the reminder is
    // limited to a ball still on the player's half, below y = 0.
    if (InTraining(training) && ballKind[0] != training && ballKind[0] != kServe && ballY < 0.0f) {
        TextPop(HitKindName(training) + LocalText(entry::kUseThisStroke));
    }
    if (training == kServeTraining && !ball::IsPlayerServe()) {
        const bool failed = ball.isNet || ball.isOut;
        if (!failed) TextPop(LocalText(entry::kGoodReturn));
        else if (ball.serve >= 1 && ball.serve <= 3) TextPop(LocalText(201 + ball.serve));
        else TextPop(nullptr);
    }
}

// The player receives in the lobby: the tip kind, the partner's kind name in free
// training, the trained stroke in trainings 1-5, and the serve-goal verdict.
void RaketControll::PlayerReceivingInLobby() {
    const BallControll& ball = *BallControll::instance;
    const int training = ball::CurrentTraining();
    tipTextBallKind = ball.isLobing ? kLob : freeTrainingBallKind;
    const float ballY = BallPos ? BallPos->position().y : ball.transform.position().y;
    if (training == TrainingManager::kFreeTraining && ballY > 0.0f) {
        if (ball.isLobing) TextPop(TrainingManager::instance ? TrainingManager::instance->LobingString : std::string());
        else TextPop(HitKindName(freeTrainingBallKind));
    }
    // Forces the trained stroke only where the player does not pick the stroke by hand.
    if (InTraining(training) && (ball::IsAuto() || ball::ControlKind() == 0)) hitKind = training;
    if (training == kServeTraining && ball::IsPlayerServe()) TextPop(LocalText(ball.serve == ball.serveTrainingGoal ? entry::kServeGoalReached : entry::kWrongServe));
}

void RaketControll::HitKindUpdate(int k) {
    const BallControll* ball = BallControll::instance;
    // A serve or an unknown kind leaves the previous name and lead time in place.
    if (k >= kBlock && k <= kSmash) {
        hitKindString = kKindNames[static_cast<std::size_t>(k)];
        // Ordered by HitKind, so Cut comes before Stroke.
        const std::array<float, 6> times = {0.0f, readyTimeBlock, readyTimeCut, readyTimeStroke, readyTimeDrive, readyTimeSmash};
        readyTime = times[static_cast<std::size_t>(k)];
    }
    // Clearing comes before setting, so a Smash now chosen against a lob switches the flag on even
    // if this line has just dropped it. A ball in the net or out keeps the flag, so the end of the
    // point can still see it.
    if (isSmashAttack && ballKind[0] != kSmash && ball && !ball->isNet && !ball->isOut) isSmashAttack = false;
    if (k == kSmash && ball && ball->isLobing) isSmashAttack = true;
}

// --- Swings -------------------------------------------------------------------------

void RaketControll::HiBallWhenHitPosFun() {
    BallControll* ball = BallControll::instance;
    PlayerAniController* ani = PlayerAniController::instance;
    if (!ball || !ani) return;
    const bool isAuto = ball::IsAuto();
    // Together with the test after the automatic branch, this leaves one case where a swing may be
    // restarted midway: manual control of a non-zero kind with no serve pending.
    if (ball::ControlKind() == 0 && ani->isSwingRaket) return;
    tapString = isAuto ? "" : "Tap";
    if (isAuto) {
        // The player's serve is then two shots back in the history, so the partner has returned it
        // and the exercise is over; the automatic player lets that ball go.
        const bool serveReturn = !ball::IsMatch() && ball::CurrentTraining() == kServeTraining && ball::IsPlayerServe() && ballKind[2] == kServe;
        if (ball->goingUp || ball->isServe > 0 || ball->progress == 0.0f || ball->progress == 1.0f || ball->isNetBall ||
            ball->isEdge > 0 || serveReturn)
            return;
    }
    if (ani->isSwingRaket && (isAuto || ball->isServe > 0)) return;
    if (ball->isFinish || ball->isOutBallHit || ball->isBallOut) return;

    ani->isSwingRaket = true;
    const SwingSide swing = SwingSideToward(transform.position().x, hitRange, ball->nextPlayerDesti.x, /*facesPlayer=*/false);
    // A Drive to side L gives "DriveL" in automatic play and "DriveLTap" by hand; a lunge gives
    // "SwingLF" or "SwingRF" in both.
    const std::string trigger = swing.lunge ? std::string("Swing") + swing.side : hitKindString + swing.side + tapString;
    if (swing.lunge) {
        spdlog::info(std::string_view(swing.side) == "LF" ? "왼쪽으로 벗어남" : "오른쪽으로 벗어남");
        // Only the kind changes to Block; the stroke name and lead time stay until the next
        // HitKindUpdate.
        hitKind = kBlock;
        isSwingFarBall = true;
    }
    if (ani->PlayerAni) ani->PlayerAni->SetTrigger(trigger);
    // A swing by hand leaves the flight's timer running.
    if (isAuto) ball->hitTime = 0.0f;
}

// --- Movement -----------------------------------------------------------------------

void RaketControll::Update() {
    BallControll* ball = BallControll::instance;
    PlayerAniController* ani = PlayerAniController::instance;
    if (!ball || !ani) return;
    // By hand the swing is not started from here. In automatic play it begins 1.1 lead times
    // before the meeting: readyTime 0.3 and hitDuration 1.2 give hitTime 0.87.
    if (ball::IsAuto() && !ball->goingUp && ball->hitTime + readyTime >= ball->hitDuration - 0.1f * readyTime) {
        HiBallWhenHitPosFun();
    }
    aniDistance = 0.5f;
    moveChangeDistnace = 1.0f;
    // Clears last frame's direction before Move sets a new one, and also when a swing or a
    // finished point stops the movement just below.
    ani->AllBoolFalse();
    if (ani->isSwingRaket || ball->isFinish) return;
    // After serving in serve training the player stays put, as there is no return to run for.
    if (!ball::IsMatch() && ball::CurrentTraining() == kServeTraining && ball::IsPlayerServe()) return;
    Move(world.time.deltaTime);
}

void RaketControll::Move(float dt) {
    const BallControll& ball = *BallControll::instance;
    Animator* animator = PlayerAniController::instance->PlayerAni;
    auto flag = [animator](const char* name) {
        if (animator) animator->SetBool(name, true);
    };
    const float ballY = BallPos ? BallPos->position().y : ball.transform.position().y;
    const float opponentY = OpponentControll::instance ? OpponentControll::instance->transform.position().y : 0.0f;

    if (ball.progress == 0.0f || ball.progress == 1.0f) {
        Step(originalPos, 1.0f * dt);
    } else if (!ball.goingUp && ballY < opponentY - reactRange) {
        const Vec2 desti = ball.nextPlayerDesti;
        Step(desti, Distance(transform.position(), desti) * moveSpeed * dt);
        // Judged from the position after the step, so the flag drops in the same frame the figure
        // gets inside the dead zone.
        const char* run = RunFlagToward(transform.position(), desti, aniDistance, moveChangeDistnace, /*facesPlayer=*/false);
        if (run) flag(run);
    } else {
        if (animator && animator->CurrentClipName() != "Idle") {
            const Vec2 p = transform.position();
            float y = p.y;
            // Being in front of the home line takes precedence; only from the line or behind it
            // does a chosen Smash send the player to 3 units behind home.
            if (p.y > originalPos.y) y = originalPos.y;
            else if (hitKind == kSmash) y = originalPos.y - 3.0f;
            Step({0.0f, y}, moveSpeed * dt);
        }
        const float x = transform.position().x;
        if (x < 0.0f) flag("MoveR");
        else if (x > 0.0f) flag("MoveL");
    }
    const Vec2 p = transform.position();
    // The player's range is y -11 to -1.5. Leaving it is corrected at 15 units per second, not at
    // once, and at most one of the two limits can apply.
    if (p.y > -1.5f) Step({p.x, -1.5f}, 15.0f * dt);
    if (p.y < -11.0f) Step({p.x, -11.0f}, 15.0f * dt);
}

void RaketControll::Step(Vec2 target, float maxDelta) {
    transform.SetPosition(MoveTowards(transform.position(), target, maxDelta));
}

}  // namespace edgeball
