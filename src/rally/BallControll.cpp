// The ball object: creation, the per-frame order, trigger contacts, speed, colour,
// strengths, effects and the automation dump.
#include "rally/BallControll.h"

#include <spdlog/spdlog.h>

#include "platform/runtime/Node.h"
#include "rally/BallLinks.h"
#include "rally/HitKind.h"

namespace edgeball {

using namespace ball;

// Sets up the ball object and drives it frame by frame. Construction attaches the trail, sprite
// and collider. Start then clears the state and takes strengths and speed from the managers, and
// each Update tests for the rally's end before it moves the ball and ages the hit clock and the
// trail. Racket contacts come in through the collider listener and become HitBall calls. Outside a
// match opponentLv mirrors the player's strengths, so the ladder values shown to the user live in
// a separate copy.
BallControll::BallControll(World& w, Node& ball) : Behaviour(w, "BallControll"), SingleInstance(this), transform(ball) {
    tr = &ball.AddTrail();
    sr = &ball.AddSprite();
    ball.AddCollider().listener = this;
    RegisterContract(*this);
}

BallControll::~BallControll() = default;

void BallControll::OnDestroy() {
    LeaveInstance();
}

void BallControll::Start() {
    xLimit = 0.563f;
    BallWhite = Color::White();
    BallOrange = Color{1.0f, 0.8156863f, 0.0f, 1.0f};
    SetTrailTime(0.0f);
    isStart = false;
    duration = 0.5f;
    playerLv.fill(0.0);
    opponentLv.fill(0.0);
    opponentDisplayLv.fill(0.0);
    // The ability sum may have run before this start; take what it found.
    PlayerAbilityUpdate();
    // Changes nothing during a match; there opponentLv stays at the zeros filled in above until
    // OpponentAbilityUpdate reads the ladder.
    CoachLvUpdate();
    if (GameManager::instance != nullptr) {
        GameManager::instance->isPlayerServe = true;
        GameManager::instance->ScoreServeReset();
    }
    BallSpeedSetting();
    // Target and position are equal, so BallDestinationUpdate below starts a flight of zero length
    // and the ball rests where it is.
    targetPos = transform.position();
    nextBallHitPos = transform.position();
    BallDestinationUpdate();
}

void BallControll::Update() {
    // Runs before the move, so it judges the position and bounce count left by the previous frame;
    // a bounce made by MoveInDuration below is judged one frame later.
    RestartFun();
    MoveInDuration();
    BallInvisibleBugFix();
    if (hitTime < hitDuration) hitTime = std::min(hitTime + world.time.deltaTime, hitDuration);
    TrailFade();
}

void BallControll::TrailFade() {
    // The trail loses a tenth of a second of its length per second: one set to 0.5 is gone after
    // five seconds.
    if (tr == nullptr || tr->time <= 0.0f) return;
    tr->time -= 0.1f * world.time.deltaTime;
    if (tr->time < 0.0f) tr->time = 0.0f;
}

void BallControll::SetTrailTime(float seconds) {
    if (tr != nullptr) tr->time = seconds;
}

bool BallControll::InMatch() const { return IsMatch(); }
bool BallControll::InFever() const { return IsFever(); }
double BallControll::FeverBuff() const { return static_cast<double>(ball::FeverBuff()); }

// The exact comparisons work because the flight code sets progress to 0 or takes it from a clamp,
// which returns its bounds 0 and 1 unchanged.
bool BallControll::IsIdle() const { return (!isStart && progress == 0.0f) || progress == 1.0f; }

// --- Trigger contact with a swinging racket ----------------------------------------------

void BallControll::OnTriggerEnter2D(Node& other) { HandleColliderContact(other); }
// Needed besides the enter event: a racket may already overlap the ball when its swing begins, and
// only a stay event then reports the contact.
void BallControll::OnTriggerStay2D(Node& other) { HandleColliderContact(other); }

// A side can strike only a ball that is coming toward it, and only in mid-swing; a ball brushing
// an idle racket flies on.
void BallControll::HandleColliderContact(Node& other) {
    if (!isStart) return;
    if (other.tag == "PlayerColider" && !goingUp && PlayerSwinging()) {
        spdlog::debug("콜라이더 히트");
        HitBall(ChosenHitKind());
    }
    if (other.tag == "OpponentColider" && goingUp && OpponentSwinging()) HitBall(ChosenHitKind());
}

// --- Speed and colour --------------------------------------------------------------------

void BallControll::BallSpeedSetting() {
    // The value is seconds per unit, so smaller means faster. Opponent 1 gets 0.0297, opponent 20
    // gets 0.024 and opponent 60 gets 0.012; above 60 the previous value stays. A match sets only
    // the opponent's speed, and playerBallSpeed keeps what it had.
    if (InMatch()) {
        const int n = CurrentOpponent();
        float s = 0.0f;
        if (n <= 20) s = 0.03f - 0.0003f * static_cast<float>(n);
        else if (n <= 60) s = 0.024f - 0.0003f * static_cast<float>(n - 20);
        else return;
        opponentBallSpeed = s;
        return;
    }
    // Without an item manager this counts as racket 0 and gives 0.03; racket 10 gives 0.026 for
    // both sides.
    const int racket = ItemManager::instance != nullptr ? static_cast<int>(ItemManager::instance->currentRacket) : 0;
    const float s = 0.03f - 0.0004f * static_cast<float>(racket);
    playerBallSpeed = s;
    opponentBallSpeed = s;
}

void BallControll::BallColorSetting() {
    const int n = CurrentOpponent();
    const bool adsCourt = !InMatch() && BgManager::instance != nullptr && BgManager::instance->isAdsBg;
    const bool orangeStage = InMatch() && n >= 21 && n <= 30;
    const Color c = (adsCourt || orangeStage) ? BallOrange : BallWhite;
    if (sr != nullptr) sr->color = c;
    if (PlayerAniBallSr != nullptr) PlayerAniBallSr->color = c;
    if (OpponentAniBallSr != nullptr) OpponentAniBallSr->color = c;
    if (tr != nullptr) tr->color = c;  // the trail fades to this colour at opacity 0 along its length
}

// --- Strengths ---------------------------------------------------------------------------

void BallControll::PlayerAbilityUpdate() {
    // This does not refresh the training partner: CoachLvUpdate must follow, as in Start, for
    // opponentLv to match in the lobby.
    if (ItemManager::instance != nullptr) playerLv = ItemManager::instance->playerLvSum;
}

void BallControll::OpponentAbilityUpdate() {
    const int n = CurrentOpponent();
    if (OpponentManager::instance != nullptr) {
        const OpponentManager& ladder = *OpponentManager::instance;
        const int i = OpponentIndex(n);
        // The order must be that of the hit kinds, since the array is indexed by them.
        opponentLv = {ladder.serveLv[i], ladder.blockLv[i], ladder.cutLv[i],
                      ladder.strokeLv[i], ladder.driveLv[i], ladder.smashLv[i]};
    }
    // Copied before CoachLvUpdate, which outside a match overwrites opponentLv with the player's
    // sum; the display copy keeps the ladder's values.
    opponentDisplayLv = opponentLv;
    CoachLvUpdate();
    maxHitCount = n + 2;
}

void BallControll::CoachLvUpdate() {
    if (!InMatch() && ItemManager::instance != nullptr) opponentLv = ItemManager::instance->playerLvSum;
}

// --- Effects -----------------------------------------------------------------------------

void BallControll::SpawnHitImpactParticle(int hitKind) {
    const Vec2 at = transform.position();
    // A smash without its own template shows nothing; it does not fall back to the common effect.
    // The cut effect appears two units below the ball.
    if (hitKind == kSmash && ImpactParticleSmash) world.Spawn(ImpactParticleSmash, at);
    else if (hitKind == kDrive && ImpactParticle) world.Spawn(ImpactParticle, at);
    else if (hitKind == kCut && ImpactParticle) world.Spawn(ImpactParticle, at - Vec2{0.0f, 2.0f});
}

void BallControll::DamageTextSpawn() {
    if (!DamageText || PlayerHeadPos == nullptr) return;
    Node& text = world.Spawn(DamageText, PlayerHeadPos->position(), DamageTextParent);
    text.localScale = {2.0f, 2.0f};
}

void BallControll::SpawnMarker(const World::Template& templ, Vec2 position) {
    if (templ) {
        world.Spawn(templ, position);
        return;
    }
    // No template in this scene: a plain dot that goes away after a second.
    Node& dot = world.CreateNode("BallMarker", NodeSpace::World);
    dot.SetPosition(position);
    SpriteRenderer& s = dot.AddSprite();
    s.shape = ShapeKind::Ellipse;
    s.size = {0.2f, 0.2f};
    s.sortingOrder = 2;
    Node* node = &dot;
    // The counter gives each dot's timer its own name, so several dots can wait at once. The
    // callback holds a raw pointer, so nothing else may destroy the dot within that second.
    Invoke("BallMarkerRemove" + std::to_string(++markerCount), 1.0f, [this, node] { world.Destroy(*node); });
}

void BallControll::SpawnDecisionFrame(Vec2 position, int decisionKind) {
    if (!DecisionFrame) return;
    Node& frame = DecisionFrame(world, DecisionFrameParent, decisionKind);
    // The template decides which space the frame lives in; outside world space the position must
    // go through the camera first.
    if (frame.space == NodeSpace::World) frame.SetPosition(position);
    else frame.SetPosition(world.camera.WorldToScreen(position));
    frame.localScale = {1.0f, 1.0f};
}

void BallControll::SpawnMentalText(Node* spawnPos, bool mentalIncrease) {
    if (!HpMentalText || spawnPos == nullptr) return;
    Node& text = HpMentalText(world, spawnPos, mentalIncrease);
    text.SetPosition(spawnPos->position());
}

// --- Automation dump -------------------------------------------------------------------

}  // namespace edgeball
