/*
 * Builds a ladder of 60 opponents by growing each one from the one before, and derives the panel's
 * slots and the figure's frames from the saved current opponent. The constructor generates the
 * levels; Start fills in the names first, because UpdatePanel copies them into the slots, and
 * takes the shown stage from the saved opponent. Opponent numbers start at 1 and the arrays at 0,
 * so number n sits at index n - 1. A selection saves the new number, raises the challenge request
 * flag and recomputes the figure.
 */
#include "progression/OpponentManager.h"

#include <algorithm>

#include <spdlog/spdlog.h>

#include "equipment/ItemManager.h"
#include "match/GameManager.h"
#include "match/GameReaders.h"
#include "platform/runtime/World.h"
#include "profile/DataCtrl.h"
#include "progression/Feedback.h"
#include "text/LanguageManager.h"
#include "text/TextEntry.h"
#include "ui/MessageId.h"

namespace edgeball {

namespace {

int LadderOpponent() {
    if (DataCtrl::dataCtrl == nullptr) return 1;
    // The clamp keeps n - 1 a valid index for the callers, whatever number was saved.
    return std::clamp(static_cast<int>(DataCtrl::dataCtrl->currentOpponent), 1, OpponentManager::kOpponentCount);
}

}  // namespace

OpponentManager::OpponentManager(World& w) : Behaviour(w, "OpponentManager"), SingleInstance(this) {
    // The ladder exists before any other object starts: the abilities read it at their start.
    OpponentLvSetting();
    RegisterContract(*this);
}

OpponentManager::~OpponentManager() = default;

void OpponentManager::OnDestroy() {
    LeaveInstance();
}

void OpponentManager::Start() {
    UpdateText();
    CurrentStage = StageOf(LadderOpponent());
    UpdatePanel();
    OpponentSpriteUpdate();
}

// The pointer order is the hit-kind numbering and must stay the same in FixArray and LvOf. The
// kind is not checked here, so callers pass 0 to 5.
OpponentManager::PerOpponent& OpponentManager::LvArray(int kind) {
    PerOpponent* arrays[] = {&serveLv, &blockLv, &cutLv, &strokeLv, &driveLv, &smashLv};
    return *arrays[kind];
}

OpponentManager::PerOpponent& OpponentManager::FixArray(int kind) {
    PerOpponent* arrays[] = {&serveLvFix, &blockLvFix, &cutLvFix, &strokeLvFix, &driveLvFix, &smashLvFix};
    return *arrays[kind];
}

double OpponentManager::LvOf(int kind, int index) const {
    // An out-of-range kind or index reads as level 0 instead of reaching the arrays.
    if (kind < 0 || kind >= 6 || index < 0 || index >= kOpponentCount) return 0.0;
    const PerOpponent* arrays[] = {&serveLv, &blockLv, &cutLv, &strokeLv, &driveLv, &smashLv};
    return (*arrays[kind])[index];
}

double OpponentManager::StageGrowth(int stage) const {
    const float factors[kStageCount] = {amaturePow, proPow, aiPow, heroPow, alienPow, godPow};
    return static_cast<double>(factors[std::clamp(stage, 0, kStageCount - 1)]);
}

// Opponent 1 is the seed and gets no random spread. Each later one reads its predecessor, so the
// loop must run upward. Another call draws new spreads, while the base levels stay the same if
// initLv and the growth factors do.
void OpponentManager::OpponentLvSetting() {
    for (int kind = 0; kind < 6; ++kind) {
        FixArray(kind)[0] = initLv;
        LvArray(kind)[0] = initLv;
    }
    opponentMaxHp[0] = 50.0;
    opponentMaxMental[0] = 50;
    for (int i = 1; i < kOpponentCount; ++i) GenerateOpponent(i);
}

void OpponentManager::GenerateOpponent(int i) {
    // A stage boundary multiplies by 4, 5, 6, 7 or 8; inside a stage by its growth factor.
    const double growth = i % 10 == 0 ? static_cast<double>(i / 10 + 3) : StageGrowth(i / 10);
    double levelSum = 0.0;
    for (int kind = 0; kind < 6; ++kind) {
        // Growth starts from the previous base, not the spread level, so random deviations do not
        // pile up along the ladder. With the default factors index 1 has base 5 * 3.5 = 17.5 and a
        // level between about 16.6 and 18.4.
        const double base = FixArray(kind)[i - 1] * growth;
        FixArray(kind)[i] = base;
        const double spread = static_cast<double>(world.random.Range(-0.05f, 0.05f));
        LvArray(kind)[i] = base + base * spread;
        levelSum += LvArray(kind)[i];
    }
    // HP is the mean of the six spread levels times index + 20: a mean of 17.5 at index 1 gives
    // 367.5. Mental needs no spread and ends at 50 + 59 * 5 = 345.
    opponentMaxHp[i] = levelSum / 6.0 * static_cast<double>(i + 20);
    opponentMaxMental[i] = opponentMaxMental[i - 1] + 5;
}

void OpponentManager::UpdateText() {
    for (int s = 0; s < kStageCount; ++s) TabText[s] = LocalText(35 + s);
    for (int i = 0; i < kOpponentCount; ++i) {
        // Indices 0 to 9 read entries 43 to 52, 10 to 19 read 54 to 63 and add the suffix, and 20
        // to 59 read 412 to 451.
        if (i < 10) OpponentName[i] = LocalText(43 + i);
        else if (i < 20) OpponentName[i] = LocalText(44 + i) + " " + LocalText(entry::kProSuffix);
        else OpponentName[i] = LocalText(392 + i);
    }
}

void OpponentManager::UpdatePanel() {
    const int s = std::clamp(CurrentStage, 0, kStageCount - 1);
    const int maxOpponent = MaxOpponent();
    for (int t = 0; t < kStageCount; ++t) {
        // With maxOpponent at 25, (25 - 1) / 10 is 2, so tabs 0 to 2 are shown.
        tabShown[t] = (maxOpponent - 1) / 10 >= t;
        tabSelected[t] = t == s;
    }
    const int current = LadderOpponent();
    for (int b = 0; b < kSlotsPerStage; ++b) {
        const int n = 10 * s + b + 1;
        slotPortrait[b] = n - 1;
        InfoText[b] = OpponentName[n - 1];
        slotSelected[b] = n == current;
        BtnText[b] = LocalText(slotSelected[b] ? entry::kSelected : entry::kSelect);
        // In stage 2 with maxOpponent at 25, slots 0 to 4 are open and 5 to 9 locked.
        slotLocked[b] = !(b < maxOpponent - 10 * s);
    }
    OpponentSubInfoText = s == 2 ? LocalText(entry::kAiPlayersAwait) : std::string();
}

void OpponentManager::ChangeStage(int num) {
    if (num < 0 || num >= kStageCount) return;
    const bool test = GameManager::instance != nullptr && GameManager::instance->isTest;
    if (num > 3 && !test) {
        feedback::Message(kMessageStageLocked);
        return;
    }
    CurrentStage = num;
    UpdatePanel();
    feedback::PanelEfx("PanelOnEfx");
}

void OpponentManager::SlotBtn(int num) {
    if (num < 1 || num > kSlotsPerStage) return;
    // The lock is tested here, ahead of SelectOpponent, which itself checks only the slot range,
    // auto play and the remaining rest time.
    if (10 * CurrentStage + num > MaxOpponent()) return;  // the lock cover takes the tap
    SelectOpponent(num);
}

void OpponentManager::SelectOpponent(int num) {
    if (DataCtrl::dataCtrl == nullptr || num < 1 || num > kSlotsPerStage) return;
    if (GameManager::instance != nullptr && GameManager::instance->isAuto) {
        feedback::Message(kMessageAutoBeforeChallenge);
        return;
    }
    if (DataCtrl::dataCtrl->challengeRemainTime > 0) {
        feedback::Message(kMessageChallengeResting);
        return;
    }
    // The refusals above come before this write, so they leave the saved opponent unchanged. The
    // slot number is relative to the shown stage: slot 3 of stage 2 stores 23.
    DataCtrl::dataCtrl->currentOpponent = num + 10 * CurrentStage;
    spdlog::info("challenge panel for opponent {}", num + 10 * CurrentStage);
    isChallengePanelRequested = true;
    OpponentSpriteUpdate();
}

void OpponentManager::OpponentSpriteUpdate() {
    if (DataCtrl::dataCtrl == nullptr) return;
    const int c = DataCtrl::dataCtrl->packageItemLv;
    // The coach is passed on even during a match, when the figure itself shows the opponent.
    if (ItemManager::instance != nullptr) ItemManager::instance->currentCoach = c;
    const int n = LadderOpponent();
    const bool match = IsMatch();
    const int limb = match ? n + 9 : c;
    // Each part takes the limb frame first, then four parts override it with their own stride and
    // offset. Opponent 3 in a match gives limb 12, Body 24, Head 60, Lhand 14 and Lfoot 24.
    opponentFrames.fill(limb);
    FrameOf(opponentFrames, FigurePart::Body) = match ? 2 * (n - 1) + 20 : 2 * c;
    FrameOf(opponentFrames, FigurePart::Head) = match ? 5 * (n - 1) + 50 : 5 * c;
    FrameOf(opponentFrames, FigurePart::Lhand) = match ? 2 * (n - 1) + 10 : c;
    FrameOf(opponentFrames, FigurePart::Lfoot) = match ? 2 * (n - 1) + 20 : 2 * c;
}

void OpponentManager::OpponentDisplaySpriteUpdate() { displayFrames.fill(LadderOpponent() - 1); }

}  // namespace edgeball
