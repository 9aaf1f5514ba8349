/*
 * Switches the scene between lobby and match and keeps score, serve and camera in step with that.
 * Start sets up the lobby and two timed routines; GameStartBtn resets everything, prepares the
 * opponent and raises isMatch, and ResetGame leads back to the lobby. Each frame then handles the
 * test keys, shake, zoom, painted score and exit key, in that order. The flag isMatch is shared:
 * the zoom limits, the table digits and the score fade all depend on it. Other managers are
 * reached through instance pointers that may be null, so a scene without some of them still runs.
 */
#include "match/GameManager.h"

#include <algorithm>
#include <cmath>

#include <spdlog/spdlog.h>

#include "equipment/ItemManager.h"
#include "equipment/ShopManager.h"
#include "match/MatchText.h"
#include "platform/runtime/World.h"
#include "profile/DataCtrl.h"
#include "progression/AbilityManager.h"
#include "progression/OpponentManager.h"
#include "progression/TrainingManager.h"
#include "rally/BallControll.h"
#include "rally/MatchResult.h"
#include "rally/OpponentAniController.h"
#include "rally/PlayerAniController.h"
#include "ui/AudioManager.h"
#include "ui/BgManager.h"
#include "ui/MyInfoManager.h"
#include "ui/PanelKit.h"
#include "ui/PanelOnOffManager.h"
#include "ui/UIManager.h"

namespace edgeball {

namespace {

// Null while no profile exists, so callers test the result before using it.
DataCtrl* Profile() { return DataCtrl::dataCtrl; }

void PlayerTrigger(const std::string& trigger) {
    if (auto* p = PlayerAniController::instance; p && p->PlayerAni) p->PlayerAni->SetTrigger(trigger);
}

void SetShown(Node* node, bool shown) {
    if (node) node->SetActive(shown);
}

using panel::Shown;

// Shows the camera through the shaking area: the view moves with it.
void FollowShakingArea(Camera* camera, const Node* area) {
    if (camera && area) camera->position = area->position();
}

}  // namespace

// The camera pointer refers into the world, so this object must not outlive it.
GameManager::GameManager(World& w) : Behaviour(w, "GameManager"), SingleInstance(this) {
    ca = &w.camera;
    RegisterContract(*this);
}

GameManager::~GameManager() = default;

void GameManager::OnDestroy() {
    LeaveInstance();
}

// ---- Scene start ------------------------------------------------------------------------

void GameManager::ExposeScreenObjects() {
    // Once names have been exposed, a repeated call does nothing.
    if (!exposed.empty()) return;
    const std::pair<const char*, Node*> objects[] = {
        {"LobbyUI", LobbyUI},       {"MatchUI", MatchUI},         {"Points", Points},
        {"FadeImage", FadeImage},   {"TestMode", TestMode},       {"ExitPanel", ExitPanel},
        {"BallUi_Player", BallUi_Player}, {"BallUi_Oppoenet", BallUi_Oppoenet}};
    for (auto [name, node] : objects)
        if (node) Expose(name, node);
}

void GameManager::Start() {
    ExposeScreenObjects();
    // Sampled once: showing or hiding the node later does not change isTest until Start runs
    // again.
    isTest = Shown(TestMode);
    if (auto* data = Profile(); isTest && data && data->userName.Get().empty()) data->userName = kTestUserName;
    cameraXlimit = 3.0f;
    cameraZoomSpeed = 2.0f;
    cameraYlimit = 4.0f;
    isShaking = false;
    if (ShakingArea) OriginalPos = ShakingArea->position();
    isMatch = false;
    ShowLobby(true);
    SetShown(Points, true);
    MaxScoreSetting();
    StartRoutines();
    RefreshLobbyPanels();
}

// Each routine is stopped before it is started, so a repeated call cannot leave two copies
// counting play time twice as fast. The value a routine returns is the delay until its next run.
void GameManager::StartRoutines() {
    StopCoroutine("PlayTime");
    StartCoroutine("PlayTime", 1.0f, [] {
        if (auto* data = Profile()) data->playTime += 1;
        return 1.0f;
    });
    StopCoroutine("ScoreFade");
    // During a match the painted score loses 0.02 alpha every 0.1 seconds, so a full 1.0 is gone
    // after 50 steps, about 5 seconds. Outside a match it is held at 0.
    StartCoroutine("ScoreFade", 0.0f, [this] {
        if (!isMatch) scoreAlpha = 0.0f;
        else if (scoreAlpha > 0.0f) scoreAlpha = std::max(0.0f, scoreAlpha - 0.02f);
        return 0.1f;
    });
}

void GameManager::RefreshLobbyPanels() {
    if (MyInfoManager::instance) MyInfoManager::instance->UpdatePanel();
    if (TrainingManager::instance) TrainingManager::instance->UpdatePanel();
    if (OpponentManager::instance) OpponentManager::instance->UpdatePanel();
    if (ItemManager::instance) ItemManager::instance->UpdatePanel();
    if (ShopManager::instance) ShopManager::instance->UpdatePanel();
}

// CameraZoom picks its resting size from the visibility of MatchUI, so this switch also changes
// where the zoom settles.
void GameManager::ShowLobby(bool lobby) {
    SetShown(LobbyUI, lobby);
    SetShown(MatchUI, !lobby);
}

// Opponents 1-3 play to 5, 4-6 to 7, 7 and 8 to 9, and later ones to 11. Opponent 7, for example,
// fails the first two tests and gets 9.
int GameManager::MaxScoreFor(int opponent) {
    if (opponent <= 3) return 5;
    if (opponent <= 6) return 7;
    if (opponent <= 8) return 9;
    return 11;
}

void GameManager::MaxScoreSetting() {
    if (auto* data = Profile()) maxScore = MaxScoreFor(data->currentOpponent);
}

// ---- Match start and reset --------------------------------------------------------------

void GameManager::ResetGame() {
    // Set before ScoreServeReset, whose last step draws the serve mark from this flag.
    isPlayerServe = true;
    ScoreServeReset();
    if (BallControll::instance) BallControll::instance->Reset();
    isMatch = false;
    ShowLobby(true);
}

void GameManager::GameStartBtn() {
    DataCtrl* data = Profile();
    if (!data) return;
    // ResetGame ends in the lobby with isMatch false, so the match HUD and the flag must be set
    // after it.
    ResetGame();
    CloseChallengePanel();
    ShowLobby(false);
    isMatch = true;
    isGiveUp = false;
    if (auto* audio = AudioManager::instance) {
        audio->StopMusic();
        audio->PlayMusic(audio->MatchBGM);
    }
    RecordLevelsBeforeMatch();
    PrepareOpponent();
    // Only a match against the highest opponent reached moves the unlock mark. With maxOpponent 7,
    // starting against 7 stores 7, while a replay against 4 leaves it alone.
    if (data->currentOpponent == data->maxOpponent) data->unlockOpponent = data->currentOpponent.Get();
    // The match opens at the widest view, 17. CameraZoom then narrows it by 1.5 units per second
    // to 12, which takes about 3.3 seconds if nothing widens it meanwhile.
    if (ca) ca->orthographicSize = kMaxCameraSize;
}

void GameManager::CloseChallengePanel() {
    PanelOnOffManager* panels = PanelOnOffManager::instance;
    if (!panels) return;
    SetShown(panels->Panel[PanelOnOffManager::kChallengePanel], false);
    SetShown(panels->ChallengePanelCanvas, false);
    panels->PlayerDisplayOnOff();
}

void GameManager::RecordLevelsBeforeMatch() {
    DataCtrl* data = Profile();
    UIManager* ui = UIManager::instance;
    if (!data || !ui) return;
    // The order is serve, block, cut, stroke, drive, smash; code that reads lvTemp must index it
    // the same way.
    ui->lvTemp = {data->serveLv, data->blockLv, data->cutLv, data->strokeLv, data->driveLv, data->smashLv};
}

void GameManager::PrepareOpponent() {
    if (auto* ball = BallControll::instance) {
        ball->PlayerAbilityUpdate();
        ball->OpponentAbilityUpdate();
    }
    if (auto* ability = AbilityManager::instance) {
        // Current HP and mental are copied after this call, so they start from the maxima it
        // leaves behind.
        ability->AbilitySetting();
        ability->opponentHp = ability->opponentMaxHp;
        ability->opponentMental = ability->opponentMaxMental;
    }
    if (BallControll::instance) BallControll::instance->BallSpeedSetting();
    if (OpponentManager::instance) OpponentManager::instance->OpponentSpriteUpdate();
    if (BgManager::instance) BgManager::instance->BgChange();
    MaxScoreSetting();
}

// Does not touch isPlayerServe, so a caller that wants the player to serve sets it first, as
// ResetGame does.
void GameManager::ScoreServeReset() {
    isDuce = false;
    PlayerScore = 0;
    OpponentScore = 0;
    currentGameNumber = 1;
    PlayerTrigger("ServeIdle");
    if (auto* ball = BallControll::instance) {
        if (ball->playerServeBallPos) ball->transform.SetPosition(ball->playerServeBallPos->position());
        ball->goingUp = false;
    }
    BallUiUpdate();
}

void GameManager::ServeChange() {
    // Outside deuce the serve stays at counts 1, 2, 4 and 6 and changes at 3, 5 and 7, which gives
    // turns of two serves. In deuce it changes on every call.
    bool serverStays = !isDuce && (currentGameNumber <= 1 || currentGameNumber % 2 == 0);
    if (!serverStays) isPlayerServe = !isPlayerServe;
    if (BallControll::instance) BallControll::instance->goingUp = !isPlayerServe;
    BallUiUpdate();
}

void GameManager::BallUiUpdate() {
    SetShown(BallUi_Player, isPlayerServe);
    SetShown(BallUi_Oppoenet, !isPlayerServe);
}

void GameManager::GiveUpBtn() {
    // Giving up leaves isMatch true, so isGiveUp is what stops a second press from taking another
    // 10 mental. GameStartBtn clears it.
    if (!isMatch || isGiveUp) return;
    if (auto* ball = BallControll::instance) {
        // This flag also stops CameraZoom from widening the view.
        ball->isFinish = true;
        ball->isStart = false;
        ball->matchResult = kMatchGivenUp;
        ball->CancelNextServe();   // a serve waiting to come would fire behind the result
    }
    PlayerTrigger("LoseGame");
    if (auto* o = OpponentAniController::instance; o && o->PlayerAni) o->PlayerAni->SetTrigger("WinGame");
    if (UIManager* ui = UIManager::instance; ui && ui->ResultText) ui->ResultText->text = MatchText(kTextMatchLost);
    isGiveUp = true;
    if (AudioManager::instance) AudioManager::instance->PanelEfx(AudioManager::instance->LoseGameEfx);
    // Floored at zero: 25 becomes 15, but 6 becomes 0.
    if (auto* data = Profile()) data->currentMental = std::max(0.0, data->currentMental.Get() - 10.0);
}

// ---- Controls ---------------------------------------------------------------------------

void GameManager::FadeOut() {
    SetShown(FadeImage, true);
    if (UIManager::instance) UIManager::instance->FeverModeOff();
    if (AudioManager::instance) AudioManager::instance->PlayEfx(AudioManager::instance->Transition);
}

void GameManager::AutoBtn() { isAuto = !isAuto; }

void GameManager::PointsOnOff() { SetShown(Points, !Shown(Points)); }

void GameManager::TimeScaleBtn() { world.time.timeScale = world.time.timeScale == 1.0f ? 2.0f : 1.0f; }

void GameManager::ResetBtn() {
    // Cleared before the title scene is loaded, so that scene starts from the emptied profile.
    if (auto* data = Profile()) data->ClearProfile();
    if (UIManager::instance) UIManager::instance->UpdateBannerPos();
    world.LoadScene("Title");
}

void GameManager::HpMentalFull() {
    DataCtrl* data = Profile();
    if (!isTest || !data) return;
    // The HP maximum comes from the item manager; without one, only mental is filled.
    if (ItemManager::instance) data->currentHp = ItemManager::instance->playerMaxHpSum;
    data->currentMental = data->maxMental.Get();
}

void GameManager::GemCheck() {
    // A balance below zero or beyond anything the game can hand out means a tampered profile.
    constexpr int kMaxPlausibleGems = 100'000'000;
    DataCtrl* data = Profile();
    int gem = data ? data->gem.Get() : 0;
    bool plausible = gem >= 0 && gem <= kMaxPlausibleGems;
    if (!plausible) spdlog::warn("gem balance {} fails the plausibility check", gem);
    // Passing writes 1 whatever the scale was, so it also ends double speed. At 0, ExitKey quits
    // without opening its panel.
    world.time.timeScale = plausible ? 1.0f : 0.0f;
}

void GameManager::ShakeCamera(float shakingTime, float shakingAmount) {
    // The resting position is recorded only when no shake is running. In mid-shake the area is
    // displaced, and taking that spot as the origin would make the view drift. A renewed shake
    // replaces time and strength rather than adding to them.
    if (!isShaking && ShakingArea) OriginalPos = ShakingArea->position();
    shakes = shakingTime;
    shakeAmount = shakingAmount;
    isShaking = true;
}

// ---- Per frame --------------------------------------------------------------------------

void GameManager::Update() {
    Keyboard();
    CameraShake();
    CameraZoom();
    TableScore();
    ExitKey();
}

void GameManager::CameraShake() {
    if (isShaking && ShakingArea) {
        if (shakes > 0.0f) {
            Vec2 offset;
            // Draws from a square and retries until the point lies in the unit circle, so no
            // direction is favoured: (0.9, 0.8) has length 1.20 and is redrawn, (0.6, 0.5) with
            // 0.78 is kept. The number of draws from world.random therefore varies.
            do {
                offset = {world.random.Range(-1.0f, 1.0f), world.random.Range(-1.0f, 1.0f)};
            } while (offset.Length() > 1.0f);
            ShakingArea->SetPosition(OriginalPos + offset * shakeAmount);
            // With decreaseShake at 0.5, a shakes value of 1 lasts about 2 seconds.
            shakes -= decreaseShake * world.time.deltaTime;
        } else {
            shakes = 0.0f;
            isShaking = false;
            ShakingArea->SetPosition(OriginalPos);
        }
    }
    // Runs without a shake too, and after the area has moved, so the view never lags a frame
    // behind.
    FollowShakingArea(ca, ShakingArea);
}

// How much the view widens this frame for a player or racket outside the central area.
float GameManager::ZoomOutStep() const {
    const float step = world.time.deltaTime * cameraZoomSpeed;
    auto beyondX = [&](const Node* n, bool left) {
        if (!n) return false;
        float x = n->position().x;
        return left ? x < -cameraXlimit : x > cameraXlimit;
    };
    // The flag selects the side: true watches the left limit, false the right. The first node
    // found outside decides the step, even if a later one is further out.
    const std::pair<Node*, bool> watched[] = {{Player, true}, {Raket, false}, {RaketOpponent, true}, {Opponent, false}};
    for (auto [node, left] : watched) {
        if (beyondX(node, left)) return step * (std::fabs(node->position().x) - cameraXlimit);
    }
    // Height counts only when nobody is outside sideways: the player's racket below, the
    // opponent's above.
    if (Raket && Raket->position().y < -cameraYlimit) return step * (std::fabs(Raket->position().y) - cameraYlimit);
    if (RaketOpponent && RaketOpponent->position().y > cameraYlimit)
        return step * (std::fabs(RaketOpponent->position().y) - cameraYlimit);
    return 0.0f;
}

void GameManager::CameraZoom() {
    if (!ca) return;
    cameraXlimit = 3.0f;
    cameraYlimit = isMatch ? 5.0f : 4.0f;
    bool finished = BallControll::instance && BallControll::instance->isFinish;
    // Widening is 2 units per second for each unit of overshoot, against the steady 1.5 of
    // narrowing below. The view thus grows only when the overshoot exceeds 0.75.
    if (!finished) ca->orthographicSize += ZoomOutStep();
    if (ca->orthographicSize > kMaxCameraSize) {
        ca->orthographicSize = kMaxCameraSize;
        return;
    }
    defaltCameraSize = Shown(MatchUI) ? kMatchCameraSize : kLobbyCameraSize;
    ca->orthographicSize -= 0.75f * cameraZoomSpeed * world.time.deltaTime;
    // Stops exactly at the resting size instead of slipping below it.
    if (ca->orthographicSize <= defaltCameraSize) ca->orthographicSize = defaltCameraSize;
}

void GameManager::TableScore() {
    // A score of 11 to 9 gives the digits 1, 1, 0, 9. The clamp below keeps the index inside Num
    // if a score reaches 100.
    const int digits[4] = {PlayerScore / 10, PlayerScore % 10, OpponentScore / 10, OpponentScore % 10};
    for (std::size_t i = 0; i < TableScoreSprite.size(); ++i) {
        SpriteRenderer* digit = TableScoreSprite[i];
        if (!digit) continue;
        if (isMatch) {
            int d = std::clamp(digits[i], 0, 9);
            digit->sprite = Num[static_cast<std::size_t>(d)];
            digit->color = Color{1.0f, 1.0f, 1.0f, scoreAlpha};
        } else {
            digit->color.a = 0.0f;
        }
    }
}

void GameManager::ExitKey() {
    if (!world.input.GetKeyDown("Escape")) return;
    // The open panel is tested first, so a second Escape quits whatever the time scale.
    if (Shown(ExitPanel)) {
        world.device().Quit();
    } else if (world.time.timeScale == 1.0f) {
        SetShown(ExitPanel, true);
    } else if (world.time.timeScale == 0.0f) {
        world.device().Quit();
    }
}

}  // namespace edgeball
