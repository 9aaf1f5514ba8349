// The hit: the cost of a return, critical hits, legality, the outcome of the shot (good,
// net, out, lob, edge), its aim and its flight.
#include <algorithm>
#include <cmath>

#include <spdlog/spdlog.h>

#include "platform/runtime/Node.h"
#include "progression/TrainingMode.h"
#include "rally/BallControll.h"
#include "rally/BallLinks.h"
#include "rally/HitKind.h"

namespace edgeball {

using namespace ball;

namespace {

// What happens to a return, by the incoming shot and the returning stroke.
enum class Receive { Easy, Hard, Net, Out, SmashBlock, SmashCut };

// Rows: normal, fast, spin serve, Block, Cut, Stroke, Drive, Smash. Columns: Block..Smash.
constexpr Receive kReceiveTable[8][5] = {
    {Receive::Easy, Receive::Easy, Receive::Easy, Receive::Easy, Receive::Out},
    {Receive::Easy, Receive::Hard, Receive::Easy, Receive::Hard, Receive::Out},
    {Receive::Net, Receive::Easy, Receive::Hard, Receive::Easy, Receive::Hard},
    {Receive::Hard, Receive::Easy, Receive::Easy, Receive::Hard, Receive::Out},
    {Receive::Net, Receive::Easy, Receive::Hard, Receive::Easy, Receive::Hard},
    {Receive::Easy, Receive::Easy, Receive::Easy, Receive::Easy, Receive::Hard},
    {Receive::Easy, Receive::Easy, Receive::Hard, Receive::Easy, Receive::Out},
    {Receive::SmashBlock, Receive::SmashCut, Receive::Out, Receive::Out, Receive::Out},
};

// Each kind has a fixed damage from 2 for a serve to 5 for a smash. An unknown kind, such as a
// negative one, hands back the value passed in, so the caller's stored damage stays unchanged.
float MentalDamageOf(int kind, float current) {
    switch (kind) {
        case kServe: return 2.0f;
        case kBlock: return 3.0f;
        case kCut: return 4.0f;
        case kStroke: return 3.0f;
        case kDrive: return 4.0f;
        case kSmash: return 5.0f;
        default: return current;
    }
}

void Shake(float time, float amount) {
    if (GameManager::instance != nullptr) GameManager::instance->ShakeCamera(time, amount);
}

}  // namespace

// --- The hit -----------------------------------------------------------------------------

void BallControll::HitBall(int hitKind) {
    if (isFinish) return;
    // The direction still belongs to the previous shot here: a ball going up is on its way to the
    // opponent, so the opponent is the one hitting. It is read before either shot method flips
    // goingUp.
    const bool opponentHits = goingUp;
    if (!opponentHits) {
        // Only the player's own hits reset and roll the critical. The result then stays in place
        // through the opponent's reply, where PayReturnCost and the receive checks use it as the
        // strength of the shot being returned.
        isCritical = false;
        criticalBuffTemp = 1.0f;
        if (isEdge <= 0) {
            const int r = world.random.Range(1, 1001);
            if (ItemManager::instance != nullptr && ItemManager::instance->criticalProbabilitySum >= static_cast<float>(r)) {
                isCritical = true;
                criticalBuffTemp = ItemManager::instance->criticalPowerSum;
                Shake(0.05f, 0.3f);
                DamageTextSpawn();
            }
        }
    }
    mentalDamage = MentalDamageOf(hitKind, mentalDamage);
    // A critical has already shaken the camera harder, at 0.3, and a second call is not wanted on
    // top. While the opponent hits, isCritical still describes the player's last shot, so a reply
    // to a critical does not shake either.
    if (!isCritical && hitKind == kDrive) Shake(0.05f, 0.1f);
    if (!isCritical && hitKind == kSmash) Shake(0.05f, 0.2f);

    // Runs after the critical roll and the mental damage, since it reads both, and before
    // currentBallKind is overwritten in BallSetting, since the cost depends on the shot being
    // returned. Serves are kind 0 and cost nothing.
    if (hitKind >= 1) PayReturnCost(hitKind, opponentHits);
    if (hitKind < 0) return;

    if (isNetBall || isEdge > 0) return;
    // Every stroke except a serve needs the ball to have bounced first; otherwise the hit ends
    // here and the ball keeps its present flight.
    if (hitKind != kServe && isBallBound == 0) return;

    // The marks of the previous shot are cleared before the new one is set up, because the shot
    // methods below may set isNetBallHit, isOutBallHit and isEdge again for this shot.
    isBallBound = 0;
    isOutBallHit = false;
    isNetBallHit = false;
    isEdge = 0;
    hit = true;
    hitTime = 0.0f;
    if (hitKind >= 2) SpawnHitImpactParticle(hitKind);
    // Has to come before the shot methods: it needs the old goingUp to tell who serves, and
    // BallSetting picks the flight from the fast and spin flags it sets.
    if (hitKind == kServe) StartServe(hitKind);

    if (opponentHits) OpponentShot(hitKind);
    else PlayerShot(hitKind);

    // Negative kinds have already returned, so only the upper end is checked; a kind with no clip
    // is silent.
    if (AudioManager* audio = AudioManager::instance; audio != nullptr && hitKind < static_cast<int>(audio->HitBall.size()))
        audio->PlayerHitSoundAt(audio->HitBall[static_cast<std::size_t>(hitKind)], transform.position().x);
}

// The receiver pays by the level of the shot coming in, not by the stroke used to return it.
// Health is drained first, and mental strength is touched only when a hit would take health below
// zero.
void BallControll::PayReturnCost(int hitKind, bool opponentHits) {
    (void)hitKind;
    const int incoming = KindIndex(IncomingKind());
    if (opponentHits) {
        if (!InMatch()) return;
        if (AbilityManager* ability = AbilityManager::instance) {
            const double crit = isCritical ? static_cast<double>(criticalBuffTemp) : 1.0;
            // With a level of 20, a critical of 2 and a fever factor of 1 the opponent loses 40.
            // From 30 health that gives -10, which is set to 0, and a drive's mental damage of 4
            // is doubled to 8. The excess of 10 is not carried over, and landing exactly on 0
            // costs no mental strength.
            ability->opponentHp -= playerLv[static_cast<std::size_t>(incoming)] * crit * FeverBuff();
            if (ability->opponentHp < 0.0) {
                ability->opponentHp = 0.0;
                ability->opponentMental -= mentalDamage * (isCritical ? criticalBuffTemp : 1.0f);
                if (ability->opponentMental < 0.0f) ability->opponentMental = 0.0f;
            }
        }
        if (PlayerAniController::instance != nullptr) PlayerAniController::instance->isSwingRaket = false;
        return;
    }
    // During fever the player returns for free, and without a profile there is nothing to charge.
    if (InFever() || DataCtrl::dataCtrl == nullptr) return;
    DataCtrl& data = *DataCtrl::dataCtrl;
    double cost = opponentLv[static_cast<std::size_t>(incoming)];
    // Outside a match a return costs a fifth, so a level of 50 takes 10 health.
    if (!InMatch()) cost *= 0.2;
    data.currentHp -= cost;
    if (data.currentHp < 0.0) {
        data.currentHp = 0.0;
        data.currentMental -= static_cast<double>(mentalDamage);
        if (data.currentMental < 0.0) data.currentMental = 0.0;
    }
}

// Settles the serve number as 1 normal, 2 fast or 3 spin, then derives both flags from it. The
// later rules override the earlier draw, so their order matters.
void BallControll::StartServe(int hitKind) {
    (void)hitKind;
    // A swipe serve of the player has already chosen the kind and the flags.
    const bool swipeServe = !goingUp && !IsAuto() && ControlKind() == 1;
    if (!swipeServe) {
        serve = world.random.Range(1, 4);
        // The first five opponents bring only normal serves into a match, from either side unless
        // the player swipes.
        if (InMatch() && CurrentOpponent() <= 5) serve = 1;
        // Serve training repeats the announced goal instead of a random serve, so what is
        // practised matches the text from ServeTraningGoalPopTextOn.
        if (!InMatch() && CurrentTraining() == kServeTraining) serve = serveTrainingGoal;
    }
    isSpinServe = serve == 3;
    isFastServe = serve == 2;
}

void BallControll::OpponentShot(int hitKind) {
    // Flipped before anything else, because BallSetting and the outcome methods below it read
    // goingUp as "the player is the one hitting now".
    goingUp = false;
    BallSetting(hitKind);
    if (RaketControll::instance != nullptr) {
        RaketControll::instance->RecentBallKindSetting(hitKind);
        RaketControll::instance->PlayerHitKindUpdate();
    }
    // Counts each opponent shot, serves included. With a limit of 10, the eleventh shot in a match
    // is turned into a mistake unless it already went out, into the net or high.
    currentHitCouont += 1;
    if (currentHitCouont > maxHitCount && InMatch()) {
        if (!isOut && !isNet && !isLobing) {
            spdlog::info("최대히트 실수!");
            FailFun(hitKind);
        }
        // FailFun only sets flags, and BallSetting has already turned its own flags into a flight,
        // so the net marks and the lob flight are applied again here for a mistake forced after
        // it.
        if (isNet) {
            isNetBallHit = true;
            if (sr != nullptr) sr->sortingOrder = 3;
        }
        if (isLobing) {
            duration = 0.7f;
            arcHeight = 4.0f;
        }
    }
    AimOpponentShot(hitKind);
    BallDestinationUpdate();
}

// Negative y is the player's half. The order of cases gives their priority: an out ball cannot be
// an edge ball, and neither can a net ball.
void BallControll::AimOpponentShot(int hitKind) {
    targetPos.x = world.random.Range(-2.0f, 2.0f);
    targetPos.y = world.random.Range(-2.0f, -1.0f);
    // A serve keeps the plain target, so it never gets the out or edge treatment.
    if (hitKind == kServe) return;
    if (hitKind == kSmash) {
        targetPos.x = world.random.Range(-2.0f, 2.0f);
        targetPos.y = world.random.Range(-2.0f, -1.8f);
    }
    if (isOut) {
        targetPos.x = world.random.Range(-4.0f, 4.0f);
        targetPos.y = world.random.Range(-6.0f, -5.0f);
        // Stretches the flight BallSetting has finished. A lob that also goes out ends up at 0.7 *
        // 1.5 = 1.05 for the duration and 4 + 2 = 6 for the arc.
        duration *= 1.5f;
        arcHeight += 2.0f;
        isOutBallHit = true;
    } else if (!isNet && InMatch() && world.random.Range(1, 101) == 1) {
        // One shot in a hundred in a match catches the edge, with x pinned to one side of the
        // table at 2 or -2 instead of drawn between them.
        isEdge = 1;
        targetPos.x = world.random.Range(0, 2) == 0 ? 2.0f : -2.0f;
        targetPos.y = world.random.Range(-2.0f, -1.0f);
        SetResultKind(10);
    }
}

// Mirrors OpponentShot towards positive y, without a hit limit. goingUp is set first for the same
// reason: the outcome methods use it to choose whose levels and mental strength count.
void BallControll::PlayerShot(int hitKind) {
    goingUp = true;
    if (UIManager::instance != nullptr) UIManager::instance->FeverCountAdd();
    BallSetting(hitKind);
    if (RaketControll::instance != nullptr) {
        RaketControll::instance->RecentBallKindSetting(hitKind);
        RaketControll::instance->PlayerHitKindUpdate();
    }
    targetPos.x = world.random.Range(-2.0f, 2.0f);
    targetPos.y = world.random.Range(1.0f, 2.0f);
    if (hitKind >= 1) {
        if (hitKind == kSmash) targetPos.y = world.random.Range(1.8f, 2.0f);
        // Luck is a whole percentage for the edge draw below: 5 means 5 shots in 100. A missing
        // profile gives 0, which the draw, starting at 1, never meets.
        const int luck = DataCtrl::dataCtrl != nullptr ? static_cast<int>(DataCtrl::dataCtrl->luck) : 0;
        if (isOut) {
            targetPos.x = world.random.Range(-4.0f, 4.0f);
            targetPos.y = world.random.Range(3.0f, 4.0f);
            duration *= 1.5f;
            arcHeight += 2.0f;
            isOutBallHit = true;
        } else if (!isNet && InMatch() && world.random.Range(1, 101) <= luck) {
            isEdge = 1;
            targetPos.x = world.random.Range(0, 2) == 0 ? 2.0f : -2.0f;
            targetPos.y = world.random.Range(1.0f, 2.0f);
            SetResultKind(3);
        }
    }
    BallDestinationUpdate();
    // Reached after every player shot, including serves and shots that go out or into the net.
    if (TrainingManager::instance != nullptr) TrainingManager::instance->GetExp();
}

// --- Shot setting ----------------------------------------------------------------------------

void BallControll::BallSetting(int ballKind) {
    switch (ballKind) {
        case kServe: {
            isServe = 2;
            // The mental check can only put a serve into the net. It must come before the outcome
            // call at the end of this case.
            MentalFun(0);
            if (isFastServe) {
                duration = world.random.Range(0.1f, 0.15f);
                arcHeight = world.random.Range(0.3f, 0.6f);
                SetTrailTime(0.1f);
            } else if (isSpinServe) {
                duration = world.random.Range(0.3f, 0.35f);
                arcHeight = world.random.Range(0.9f, 1.3f);
                SetTrailTime(0.0f);
            } else {
                duration = world.random.Range(0.2f, 0.25f);
                arcHeight = world.random.Range(0.4f, 0.7f);
                SetTrailTime(0.0f);
            }
            // BallReactSetting starts by clearing isNet, so calling it after a failed mental check
            // would turn the fault back into a good serve. For a good serve the call drops
            // leftover out and lob flags.
            if (!isNet) BallReactSetting(0);
            break;
        }
        case kBlock:
            // IncomingKind still names the shot being blocked, as currentBallKind is updated only
            // after the switch. A blocked smash always pops up high.
            if (IncomingKind() == kSmash || (!InMatch() && CurrentTraining() == kSmashTraining)) {
                duration = 0.7f;
                arcHeight = 4.0f;
            } else {
                arcHeight = 1.5f;
                // Scales the duration left by the previous shot instead of setting a fixed one: a
                // block takes its pace from the ball it meets, so 0.4 becomes 0.32.
                duration *= 0.8f;
            }
            BallReactSetting(ballKind);
            break;
        case kCut:
            duration = 0.4f;
            arcHeight = 2.0f;
            SetTrailTime(0.0f);
            BallReactSetting(ballKind);
            break;
        case kStroke:
            duration = 0.2f;
            arcHeight = 1.0f;
            BallReactSetting(ballKind);
            break;
        case kDrive:
            duration = 0.05f;
            arcHeight = 1.0f;
            SetTrailTime(0.1f);
            BallReactSetting(ballKind);
            break;
        case kSmash:
            duration = 0.01f;
            arcHeight = 0.5f;
            SetTrailTime(0.1f);
            BallReactSetting(ballKind);
            break;
        default:
            BallReactSetting(ballKind);
            break;
    }

    // The training partner never misses.
    if (!InMatch() && !goingUp) {
        // Wipes whatever the switch decided, so the levels and mental checks cannot end a training
        // rally from the partner's side. Lobs are then added, one in ten in free training and
        // always in smash training.
        isNet = false;
        isOut = false;
        const int r = world.random.Range(0, 10);
        const int training = CurrentTraining();
        if (training == kFreeTraining && r == 0) isLobing = true;
        if (training == kSmashTraining) isLobing = true;
    }
    // Must stay after the switch: until this line the field holds the incoming shot, which the
    // receive table and level checks depend on. From here on it is the incoming shot for the next
    // hit.
    if (RaketControll::instance != nullptr) RaketControll::instance->currentBallKind = ballKind;
    if (ballKind >= 2) {
        // Serves and blocks skip this spread; serves have already drawn theirs from a range.
        duration *= world.random.Range(0.8f, 1.2f);
        arcHeight *= world.random.Range(0.7f, 1.5f);
    }
    if (AbilityManager::instance != nullptr) {
        const float ability = goingUp ? AbilityManager::instance->playerBallSpeed : AbilityManager::instance->opponentBallSpeed;
        if (ability > 0.0f) {  // zero only before the abilities have been set up
            // A higher speed shortens and flattens the flight together: at 2, a duration of 0.4
            // and an arc of 2 become 0.2 and 1.
            duration /= ability;
            arcHeight /= ability;
        }
    }
    if (tr != nullptr && tr->time <= 0.0f) tr->time = 0.0f;
    if (isNet) {
        isNetBallHit = true;
        if (!goingUp && sr != nullptr) sr->sortingOrder = 3;
    }
    // A lunge at a ball out of reach only gets it back high.
    RaketControll* raket = RaketControll::instance;
    OpponentControll* opponent = OpponentControll::instance;
    // Either side's lunge counts, and both flags are consumed at once so that one lunge lifts only
    // one shot.
    if ((raket != nullptr && raket->isSwingFarBall) || (opponent != nullptr && opponent->isSwingFarBall)) {
        isLobing = true;
        if (raket != nullptr) raket->isSwingFarBall = false;
        if (opponent != nullptr) opponent->isSwingFarBall = false;
    }
    // Below the tutorial limit lobs are dropped whatever caused them, except in smash training,
    // which is built on them. This has to precede the lob flight below.
    if (ServeLv() < TrainingManager::TutorialMaxLv() && CurrentTraining() != kSmashTraining) isLobing = false;
    if (isLobing) {
        // Assigned last and not scaled, so lobs share one flight whatever the stroke, spread or
        // ball speed. isLobing stays set for the next receiver to deal with.
        duration = 0.7f;
        arcHeight = 4.0f;
    }
}

// --- Outcome of a return -------------------------------------------------------------------

void BallControll::BallReactSetting(int ballKind) {
    // Net and out belong to one shot, but isLobing at this point still describes the incoming ball
    // and is used up by the branch below.
    isNet = false;
    isOut = false;
    if (isLobing) {
        // A high ball has to be attacked: the three softer strokes send it out, while a drive or
        // smash faces only the mental check.
        if (ballKind == kBlock || ballKind == kCut || ballKind == kStroke) isOut = true;
        else if (ballKind == kDrive) MentalFun(kDrive);
        else if (ballKind == kSmash) MentalFun(kSmash);
        isLobing = false;
        return;
    }
    // Protects the table's column index, ballKind - 1; a serve leaves here with net and out
    // cleared.
    if (ballKind < kBlock || ballKind > kSmash) return;
    const int incoming = IncomingKind();
    int row = 0;
    if (incoming == kServe) row = isFastServe ? 1 : (isSpinServe ? 2 : 0);
    else if (incoming >= kBlock && incoming <= kSmash) row = incoming + 2;
    else return;
    switch (kReceiveTable[row][ballKind - 1]) {
        case Receive::Easy: ReceiveEasyBall(ballKind); break;
        case Receive::Hard: ReceiveHardBall(ballKind); break;
        case Receive::Net: isNet = true; break;
        case Receive::Out: isOut = true; break;
        case Receive::SmashBlock:
            // One block in three against a smash goes out; the others come back high and must
            // still pass the level check.
            if (world.random.Range(0, 3) == 0) {
                isOut = true;
            } else {
                isLobing = true;
                ReceiveEasyBall(ballKind);
            }
            break;
        case Receive::SmashCut:
            if (world.random.Range(0, 3) == 0) {
                isOut = true;
            } else {
                isLobing = true;
                ReceiveHardBall(ballKind);
            }
            break;
    }
}

// Compares the level of the incoming shot with that of the returning stroke. The critical and
// fever factor always strengthens the player's side, whether attacking or defending. A return that
// passes still faces the mental check.
void BallControll::ReceiveEasyBall(int ballKind) {
    const bool playerReturns = goingUp;
    const std::size_t incoming = static_cast<std::size_t>(KindIndex(IncomingKind()));
    const std::size_t stroke = static_cast<std::size_t>(KindIndex(ballKind));
    const double playerFactor = static_cast<double>(criticalBuffTemp) * FeverBuff();
    double attack = 0.0;
    double defence = 0.0;
    if (playerReturns) {
        if (InFever()) return;
        if (!InMatch()) {
            MentalFun(ballKind);
            return;
        }
        attack = opponentLv[incoming];
        defence = playerLv[stroke] * playerFactor;
    } else {
        if (!InMatch()) return;
        attack = playerLv[incoming] * playerFactor;
        defence = opponentLv[stroke];
    }
    if (attack <= defence) {
        MentalFun(ballKind);
        return;
    }
    // Only reached when the attack is stronger. A zero defence gives infinity, which falls under
    // the certain failure below.
    const double ratio = attack / defence;
    if (ratio >= 100.0) {
        FailFun(ballKind);
        spdlog::info("무조건 실패(100배 이상 실력차이)");
        // Written after FailFun, which stores a general code of its own that this one must
        // replace.
        SetResultKind(playerReturns ? 12 : 14);
        return;
    }
    const int r = world.random.Range(1, 101);
    // The ratio acts as a failure percentage: an attack of 300 against a defence of 100 gives 3,
    // so draws of 1 to 3 fail.
    if (ratio >= static_cast<double>(r)) {
        FailFun(ballKind);
        spdlog::info(playerReturns ? "플레이어 실력 후달 실패" : "상대방 실력 후달 실패");
        SetResultKind(playerReturns ? 13 : 15);
        return;
    }
    MentalFun(ballKind);
}

// Assumes failure and then looks for a rescue. A coin toss picks net or out first, and only a
// receiver stronger than the attacker may take that back.
void BallControll::ReceiveHardBall(int ballKind) {
    const bool playerReturns = goingUp;
    SetResultKind(playerReturns ? 9 : 2);
    const bool madeOut = world.random.Range(1, 3) == 2;
    if (madeOut) isOut = true;
    else isNet = true;

    const std::size_t incoming = static_cast<std::size_t>(KindIndex(IncomingKind()));
    const std::size_t stroke = static_cast<std::size_t>(KindIndex(ballKind));
    const double playerFactor = static_cast<double>(criticalBuffTemp) * FeverBuff();
    const double receiver = playerReturns ? playerLv[stroke] * playerFactor : opponentLv[stroke];
    const double attacker = playerReturns ? opponentLv[incoming] : playerLv[incoming] * playerFactor;
    bool rescued = false;
    if (receiver > attacker) {
        const int b = world.random.Range(1, 101);
        // Here the ratio is the chance of success: 500 against 100 rescues 5 returns in 100, and a
        // hundredfold lead always does.
        rescued = receiver / attacker >= static_cast<double>(b);
    }
    // Outside a match the mistake stands for the player, while the partner's is cleared later in
    // BallSetting.
    if (!rescued || !InMatch()) return;
    if (madeOut) isOut = false;
    else isNet = false;
    MentalFun(ballKind);
}

// Two draws decide a lapse. With 60 of 100 mental strength, 40 draws in 100 exceed it, and a
// stroke then fails 10 times in 50, about 8 percent in all. Full strength never fails, and neither
// does the player in fever.
void BallControll::MentalFun(int ballKind) {
    const bool playerPlays = goingUp;
    double maxMental = 0.0;
    double mental = 0.0;
    if (playerPlays) {
        if (InFever() || DataCtrl::dataCtrl == nullptr) return;
        maxMental = DataCtrl::dataCtrl->maxMental;
        mental = DataCtrl::dataCtrl->currentMental;
    } else {
        if (AbilityManager::instance == nullptr) return;
        maxMental = static_cast<double>(AbilityManager::instance->opponentMaxMental);
        mental = static_cast<double>(AbilityManager::instance->opponentMental);
    }
    // A damaged profile may hold any number here; keep the draw's bound a valid int.
    const double bound = std::clamp(std::floor(maxMental + 1.0), 1.0, 1e9);
    const int m = world.random.Range(1, std::isfinite(bound) ? static_cast<int>(bound) : 1);
    // Written as a negation so that a mental value that is not a number also leaves without a
    // failure.
    if (!(mental < static_cast<double>(m))) return;
    const int c = world.random.Range(1, 51);
    // Harder serves are riskier: 5 in 50 for fast or spin against 3 in 50 for a normal one.
    const int limit = ballKind == kServe ? ((isFastServe || isSpinServe) ? 5 : 3) : 10;
    if (c > limit) return;
    FailFun(ballKind);
    SetResultKind(playerPlays ? 9 : 4);
    spdlog::info(playerPlays ? "플레이어 멘탈 실패" : "상대방 멘탈 실패");
}

// Turns a failure into a visible mistake. Serves go into the net. A block or stroke nets 1 time in
// 5, goes out 2 and pops up 2; a cut goes out 3 and pops up 2; a drive or smash nets 1 and goes
// out 4.
void BallControll::FailFun(int ballKind) {
    const int f = world.random.Range(0, 5);
    if (ballKind == kServe) {
        isNet = true;
    } else if (f == 0) {
        if (ballKind == kCut) isOut = true;
        else isNet = true;
    } else if (f == 1 || f == 2) {
        isOut = true;
    } else if (ballKind == kBlock || ballKind == kCut || ballKind == kStroke) {
        isLobing = true;
    } else if (ballKind == kDrive || ballKind == kSmash) {
        isOut = true;
    }
    // Only a general code. Callers with a more exact reason overwrite it afterwards.
    SetResultKind(goingUp ? 8 : 2);
}

}  // namespace edgeball
