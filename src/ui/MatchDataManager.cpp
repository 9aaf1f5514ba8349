/*
 * Fills the comparison from the live managers and keeps no copy of their data, so a change shows
 * on the next Update while the panel is active. UpdateText does nothing without a profile; the
 * other managers may be absent, which leaves names blank or powers at zero. For each hit kind it
 * writes the texts, picks colours by power, then lets LacksKind override the result.
 */
#include "ui/MatchDataManager.h"

#include <algorithm>

#include "equipment/ItemManager.h"
#include "match/GameManager.h"
#include "platform/runtime/World.h"
#include "profile/DataCtrl.h"
#include "progression/OpponentManager.h"
#include "progression/TrainingManager.h"
#include "rally/BallControll.h"
#include "text/LanguageManager.h"
#include "text/TextEntry.h"
#include "text/UnitNumber.h"
#include "ui/PanelKit.h"

namespace edgeball {

MatchDataManager::MatchDataManager(World& w) : Behaviour(w, "MatchDataManager"), SingleInstance(this) {
}

MatchDataManager::~MatchDataManager() = default;

void MatchDataManager::OnDestroy() {
    LeaveInstance();
}

void MatchDataManager::Update() {
    if (Panel != nullptr && Panel->activeInHierarchy()) UpdateText();
}

// Opponent 1 lacks kinds 1, 2, 4 and 5, opponent 3 lacks 4 and 5, and from opponent 5 on nothing
// is lacking; kinds 0 and 3 are never lacking.
bool MatchDataManager::LacksKind(int n, int kind) {
    switch (kind) {
        case 1: return n <= 1;
        case 2: return n <= 2;
        case 4: return n <= 3;
        case 5: return n <= 4;
        default: return false;
    }
}

void MatchDataManager::UpdateText() {
    using namespace panel;
    if (DataCtrl::dataCtrl == nullptr) return;
    DataCtrl& d = *DataCtrl::dataCtrl;
    const ItemManager* items = ItemManager::instance;
    const TrainingManager* training = TrainingManager::instance;
    const OpponentManager* opponents = OpponentManager::instance;
    const BallControll* ball = BallControll::instance;

    // Keeps n - 1 a valid index into OpponentName; a stored 0 is treated as opponent 1.
    const int n = std::clamp(static_cast<int>(d.currentOpponent), 1, OpponentManager::kOpponentCount);
    const bool known = d.unlockOpponent >= n || (GameManager::instance != nullptr && GameManager::instance->isTest);
    SetText(PlayerNameText, d.userName.Get());
    if (OpponentImage != nullptr && OpponentImage->image) {
        OpponentImage->image->sprite = "OpponentSprite_" + std::to_string(n - 1);
    }
    SetText(OpponentNameText, opponents != nullptr ? opponents->OpponentName[n - 1] : std::string());

    bool marks = !known;
    for (int i = 0; i < kHitKinds; ++i) {
        const std::string name = training != nullptr ? training->HitKindName[i] : std::string();
        const double mine = items != nullptr ? items->playerLvSum[i] : 0.0;
        const double theirs = ball != nullptr ? ball->opponentDisplayLv[i] : 0.0;
        SetText(PlayerHitNameText[i], name);
        SetText(OpponentHitNameText[i], name);
        SetText(PlayerHitAbilityText[i], AmountText(mine));
        SetText(OpponentHitAbilityText[i], known ? AmountText(theirs) : "?");
        Color playerColor = Color::White();
        Color opponentColor = Color::White();
        // Colours compare the full amounts, not the shortened texts: 123456789 against 123450000
        // reads "1B 2,345A" on both sides yet still gets green and red. For an unknown opponent
        // both stay white here, so the colours do not give away the hidden power.
        if (known && mine > theirs) {
            playerColor = kGreen;
            opponentColor = kRed;
        } else if (known && mine < theirs) {
            playerColor = kRed;
            opponentColor = kGreen;
        }
        // Comes last so that "-" replaces a number or "?" alike, and the player's side turns green
        // even against an unknown opponent.
        if (LacksKind(n, i)) {
            marks = true;
            SetText(OpponentHitAbilityText[i], "-");
            playerColor = kGreen;
            opponentColor = kRed;
        }
        SetTextColor(PlayerHitAbilityText[i], playerColor);
        SetTextColor(OpponentHitAbilityText[i], opponentColor);
    }
    SetText(LegendText, marks ? LocalText(entry::kMatchDataLegend) : std::string());
}

}  // namespace edgeball
