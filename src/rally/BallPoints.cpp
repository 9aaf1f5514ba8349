// Points and serves: the point award with deuce and game point, the between-points step,
// the delayed serves and the serve-training announcement.
#include <algorithm>
#include <string>

#include "match/MatchText.h"
#include "platform/runtime/Node.h"
#include "progression/TrainingMode.h"
#include "rally/BallControll.h"
#include "rally/BallLinks.h"
#include "rally/MatchResult.h"
#include "text/TextEntry.h"

namespace edgeball {

using namespace ball;

namespace {

// Takes a pointer to the clip's member instead of the clip, so callers can name a sound without
// first checking that the audio manager exists.
void PanelSound(std::string AudioManager::*clip) {
    if (AudioManager* audio = AudioManager::instance) audio->PanelEfx(audio->*clip);
}

void CoachTip(int kind) {
    if (UIManager::instance != nullptr) UIManager::instance->CoachTipOn(kind);
}

void AudienceSound() {
    AudioManager* audio = AudioManager::instance;
    if (audio == nullptr) return;
    // Ten opponents share one cheer: numbers 1 to 10 use clip 0 and number 25 uses clip 2. A band
    // with no clip stays silent.
    const int band = (CurrentOpponent() - 1) / 10;
    if (band >= 0 && band < static_cast<int>(audio->GetScore.size()))
        audio->PlayAudienceEfx(audio->GetScore[static_cast<std::size_t>(band)]);
}

void ShowGamePoint() {
    if (UIManager::instance != nullptr) ShowNode(UIManager::instance->GamePointTextObj, true);
    PanelSound(&AudioManager::GamePoint);
}

// Both point awards use this to decide whether the winner of the point also regains mental
// strength.
bool SmashOrDriveWin() {
    const RaketControll* raket = RaketControll::instance;
    return raket != nullptr && (raket->isSmashAttack || raket->isDriveFight);
}

// Deuce and game point after `mine` just scored against `theirs`; true when it wins the match.
bool ScoreStep(GameManager& game, int mine, int theirs) {
    // With a maxScore of 11 this first holds at 10-10, and again at each later tie such as 11-11,
    // so the deuce text and sound repeat.
    if (mine >= game.maxScore - 1 && mine == theirs) {
        game.isDuce = true;
        if (UIManager::instance != nullptr) ShowNode(UIManager::instance->DeuceTextObj, true);
        PanelSound(&AudioManager::Deuce);
    }
    if (game.isDuce) {
        // In deuce only the lead counts: 11-10 shows game point and 12-10 wins. If the trailing
        // side scores instead, the score is level again and the check above takes over.
        if (mine == theirs + 1) ShowGamePoint();
        if (mine == theirs + 2) {
            game.isDuce = false;
            return true;
        }
        return false;
    }
    // Outside deuce, with a maxScore of 11, reaching 10-7 announces game point and reaching 11
    // wins.
    if (game.maxScore == mine + 1 && theirs < mine) ShowGamePoint();
    return mine == game.maxScore;
}

}  // namespace

// --- The point award ---------------------------------------------------------------------

void BallControll::WinLoseFun(int num) {
    // Training keeps no score: the result only switches the tip text, on after a lost rally and
    // off after a won one, and the next rally is prepared at once.
    if (!InMatch()) {
        if (UIManager::instance != nullptr) {
            if (num == 1) UIManager::instance->isTipTextOn = false;
            else if (num == 2) UIManager::instance->isTipTextOn = true;
        }
        InvokeReset();
        return;
    }
    if (num == 1) PlayerWinsPoint();
    else if (num == 2) OpponentWinsPoint();
    else AudienceSound();
}

void BallControll::PlayerWinsPoint() {
    // Dereferenced without a check, so a GameManager must exist whenever a point is awarded.
    GameManager& game = *GameManager::instance;
    if (AbilityManager* ability = AbilityManager::instance) {
        // A lost point costs the opponent 10 mental strength, or 20 when an edge ball was
        // involved, and never takes it below 0.
        ability->opponentMental -= 10.0f;
        if (isEdge > 0) ability->opponentMental -= 10.0f;
        if (ability->opponentMental < 0.0f) ability->opponentMental = 0.0f;
    }
    SpawnMentalText(OpponentHpMentalTextSpawnPos, false);
    if (SmashOrDriveWin() && DataCtrl::dataCtrl != nullptr) {
        DataCtrl& data = *DataCtrl::dataCtrl;
        // The gain stops at the maximum: 95 of 100 rises to 100, not 105.
        data.currentMental = std::min(static_cast<double>(data.currentMental) + 10.0, static_cast<double>(data.maxMental));
        SpawnMentalText(PlayerHpMentalTextSpawnPos, true);
    }
    game.PlayerScore += 1;
    game.scoreAlpha = 0.5f;
    // A ball still going up was last hit by the player, so tip 1 is used. Otherwise the opponent's
    // shot ended the rally and the result code stored while it was hit picks the tip.
    CoachTip(isEdge >= 3 ? 3 : (goingUp ? 1 : ResultKind()));
    // The score must already be raised, and the scorer's points go first, because ScoreStep judges
    // only the side that just scored.
    if (ScoreStep(game, game.PlayerScore, game.OpponentScore)) {
        matchResult = kMatchWon;
        // This text is more than display: InvokeReset takes a non-empty result text as the sign
        // that the match is over and goes back to the lobby.
        SetResultText(MatchText(kTextMatchWon));
        PanelSound(&AudioManager::WinGameEfx);
        PlayerTrigger("WinGame");
        OpponentTrigger("LoseGame");
        CoachTip(5);
        return;
    }
    const int r = world.random.Range(1, 4);
    const int rOpponent = world.random.Range(1, 4);
    PlayerTrigger("WinScore" + std::to_string(r));
    OpponentTrigger("LoseScore" + std::to_string(rOpponent));
    AudienceSound();
}

void BallControll::OpponentWinsPoint() {
    GameManager& game = *GameManager::instance;
    // In fever a lost point leaves the player's mental strength alone and shows no loss text.
    if (!InFever() && DataCtrl::dataCtrl != nullptr) {
        DataCtrl& data = *DataCtrl::dataCtrl;
        data.currentMental -= 10.0;
        if (isEdge > 0) data.currentMental -= 10.0;
        if (data.currentMental < 0.0) data.currentMental = 0.0;
        SpawnMentalText(PlayerHpMentalTextSpawnPos, false);
    }
    if (SmashOrDriveWin()) {
        if (AbilityManager* ability = AbilityManager::instance)
            ability->opponentMental = std::min(ability->opponentMental + 10.0f, ability->opponentMaxMental);
        SpawnMentalText(OpponentHpMentalTextSpawnPos, true);
    }
    game.OpponentScore += 1;
    game.scoreAlpha = 0.5f;
    // Unlike the player's award this does not look at the direction: unless an edge ball decided
    // it, the last stored result code selects the tip.
    CoachTip(isEdge >= 3 ? 10 : ResultKind());
    if (ScoreStep(game, game.OpponentScore, game.PlayerScore)) {
        matchResult = kMatchLost;
        SetResultText(MatchText(kTextMatchLost));
        PanelSound(&AudioManager::LoseGameEfx);
        PlayerTrigger("LoseGame");
        OpponentTrigger("WinGame");
        CoachTip(11);
        return;
    }
    const int r = world.random.Range(1, 4);
    const int rOpponent = world.random.Range(1, 4);
    PlayerTrigger("LoseScore" + std::to_string(r));
    OpponentTrigger("WinScore" + std::to_string(rOpponent));
    AudienceSound();
}

// --- Between points ------------------------------------------------------------------------

void BallControll::InvokeReset() {
    GameManager* game = GameManager::instance;
    if (game != nullptr) {
        // Giving up ends the match before the game number is raised, so the abandoned game is not
        // counted. The InMatch checks further down then already take the training path.
        if (game->isGiveUp) {
            game->isMatch = false;
            game->isGiveUp = false;
        }
        if (game->isMatch) game->currentGameNumber += 1;
    }
    Reset();
    if (RaketControll::instance != nullptr) RaketControll::instance->transform.SetPosition(RaketControll::instance->originalPos);
    if (OpponentControll::instance != nullptr)
        OpponentControll::instance->transform.SetPosition(OpponentControll::instance->originalPos);
    // Drops a serve trigger that has not been used yet, so it cannot start a serve in the new
    // point. The opponent's is cleared the same way.
    if (PlayerAniController::instance != nullptr && PlayerAniController::instance->PlayerAni != nullptr)
        PlayerAniController::instance->PlayerAni->ResetTrigger("Serve");
    if (OpponentAniController::instance != nullptr && OpponentAniController::instance->PlayerAni != nullptr)
        OpponentAniController::instance->PlayerAni->ResetTrigger("Serve");
    // Draws the new serve goal before any serve is scheduled, since StartServe reads it when the
    // ball is hit.
    ServeTraningGoalPopTextOn();
    if (!InMatch() && CurrentTraining() == kFreeTraining && UIManager::instance != nullptr && UIManager::instance->isTipTextOn &&
        DataCtrl::dataCtrl != nullptr && DataCtrl::dataCtrl->isTipText == 1)
        UIManager::instance->TipTextUpdate();
    // A finished match leaves here without a scheduled serve.
    if (!ResultTextEmpty()) {
        ReturnToLobby();
        return;
    }
    ScheduleNextServe();
}

void BallControll::ReturnToLobby() {
    // Cleared first, or the next reset would find the old result and return to the lobby again.
    SetResultText("");
    GameManager* game = GameManager::instance;
    if (game != nullptr) {
        game->ScoreServeReset();
        game->isMatch = false;
        game->isGiveUp = false;
        ShowNode(game->LobbyUI, true);
        ShowNode(game->MatchUI, false);
        // Set after the score and serve reset, so the lobby begins with the player's serve
        // whatever that reset chose.
        game->isPlayerServe = true;
    }
    isStart = false;
    if (OpponentManager::instance != nullptr) OpponentManager::instance->OpponentSpriteUpdate();
    if (BgManager::instance != nullptr) BgManager::instance->BgChange();
    if (AbilityManager::instance != nullptr) AbilityManager::instance->AbilitySetting();
    if (UIManager::instance != nullptr) UIManager::instance->FeverModeOff();
    const bool testMode = game != nullptr && game->isTest;
    if (DataCtrl::dataCtrl != nullptr) DataCtrl::dataCtrl->challengeRemainTime = testMode ? 0 : 60;
    if (TrainingManager::instance != nullptr) TrainingManager::instance->matchExp.fill(0.0);
    // The game's own camera is preferred; the world camera takes the same lobby size when there is
    // none.
    if (game != nullptr && game->ca != nullptr) game->ca->orthographicSize = 11.0f;
    else world.camera.orthographicSize = 11.0f;
    PlayerTrigger("ServeIdle");
    OpponentTrigger("Idle");
    if (AudioManager* audio = AudioManager::instance) {
        audio->StopMusic();
        audio->PlayMusic(audio->TrainingBGM);
    }
}

// Each branch cancels its own pending call before adding a new one, so repeated resets leave one
// serve waiting. In training with manual control nothing is scheduled, and the player has to start
// the rally.
void BallControll::ScheduleNextServe() {
    if (!IsPlayerServe()) {
        CancelInvoke("InvokeOppoenentServe");
        Invoke("InvokeOppoenentServe", 1.0f, [this] { InvokeOppoenentServe(); });
    } else if (InMatch()) {
        CancelInvoke("InvokePlayerServe");
        Invoke("InvokePlayerServe", 2.5f, [this] { InvokePlayerServe(); });
    } else if (IsAuto()) {
        CancelInvoke("InvokePlayerServe");
        Invoke("InvokePlayerServe", 1.0f, [this] { InvokePlayerServe(); });
    }
}

// The names must match the strings used when scheduling, letter for letter, as a differing one
// would leave its serve pending.
void BallControll::CancelNextServe() {
    CancelInvoke("InvokePlayerServe");
    CancelInvoke("InvokeOppoenentServe");
}

void BallControll::InvokePlayerServe() {
    // A serve the player already started by hand is not started a second time mid-rally.
    if (isStart || PlayerSwinging()) return;
    // Checked again after the delay, because the match or automatic play may have ended in the
    // meantime.
    if (InMatch() || IsAuto()) PlayerTrigger("Serve");
}

void BallControll::InvokeOppoenentServe() { OpponentTrigger("Serve"); }

void BallControll::ServeTraningGoalPopTextOn() {
    if (InMatch() || CurrentTraining() != kServeTraining) return;
    // The goal uses the serve numbers of StartServe, 1 to 3, while the texts count from 0, hence
    // the - 1 below: goal 3 reads the third entry.
    serveTrainingGoal = world.random.Range(1, 4);
    const std::string goal = MatchText(entry::kFirstServeGoal + serveTrainingGoal - 1);
    if (TrainingManager::instance != nullptr) TrainingManager::instance->TextPopOn(&goal);
}

}  // namespace edgeball
