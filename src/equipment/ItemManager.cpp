/*
 * Keeps the player's item counts and equipped grades, and carries out equipping, combining and
 * recovery. Panel actions work on itemSum, a working copy of the open tab's saved counts, so it
 * must be loaded before an action and saved after a change. Equipping or combining then recomputes
 * the abilities and refreshes both player figures. A held combine button is repeated from Update,
 * after a timer has set its flag.
 */
#include "equipment/ItemManager.h"

#include <algorithm>

#include "platform/runtime/World.h"
#include "profile/DataCtrl.h"
#include "progression/Feedback.h"
#include "progression/TrainingManager.h"
#include "ui/MessageId.h"

namespace edgeball {

ItemManager::ItemManager(World& w) : Behaviour(w, "ItemManager"), SingleInstance(this), ItemProperties(w.store()) {
    // The tables exist before any other object starts: the first ability sum reads them.
    GradeBuffSetting();
    RegisterContract(*this);
}

ItemManager::~ItemManager() = default;

void ItemManager::OnDestroy() {
    LeaveInstance();
}

void ItemManager::Start() {
    itemNum = kGradeCount;
    GradeBuffSetting();
    currentItemKind = 0;
    if (TrainingManager* training = TrainingManager::instance) {
        training->DestiExpSetting();
        training->SliderSetting();
        training->CostUpdate();
    }
    PlayerSpriteUpdate();
    PlayerDisplaySpriteUpdate();
    ItemSumGet(currentItemKind);
    ItemFrameOn();
}

// Hiding the panel also pauses hold-to-repeat. The refresh comes before the repeat, so texts show
// a combine made here on the next frame.
void ItemManager::Update() {
    if (!isItemPanelOpen) return;
    UpdatePanel();
    UpdateContinue();
}

// A kind with no stored grades gives -1, which AddItems and CombineItem turn away.
int ItemManager::TopGrade(int itemKind) {
    return StoredGrades(itemKind) - 1;
}

int ItemManager::EquippedGrade(int itemKind) const {
    switch (itemKind) {
        case 0: return currentRacket;
        case 1: return currentCostume;
        case 2: return currentShose;
        case 3: return currentCoach;
        default: return 0;
    }
}

void ItemManager::SetEquippedGrade(int itemKind, int grade) {
    switch (itemKind) {
        case 0: currentRacket = grade; break;
        case 1: currentCostume = grade; break;
        case 2: currentShose = grade; break;
        case 3: currentCoach = grade; break;
        default: break;
    }
}

// Every kind but the racket reads the costume's record, capped at its own top grade: a record of
// 14 gives 9 for shoes or coach.
int ItemManager::HighestRevealed(int itemKind) const {
    const int revealed = itemKind == 0 ? static_cast<int>(maxRacketGrade) : static_cast<int>(maxCostumeGrade);
    return std::min(revealed, TopGrade(itemKind));
}

// The record only rises, and only for racket and costume; the rows are redone just when it
// changes.
void ItemManager::RaiseHighestRevealed(int itemKind, int grade) {
    if (itemKind == 0 && maxRacketGrade < grade) {
        maxRacketGrade = grade;
        ItemFrameOn();
    } else if (itemKind == 1 && maxCostumeGrade < grade) {
        maxCostumeGrade = grade;
        ItemFrameOn();
    }
}

// Entries past the kind's stored grades keep their old values, so check TopGrade before reading
// one, as EquipItem and CombineItem do.
void ItemManager::ItemSumGet(int itemKind) {
    const int grades = StoredGrades(itemKind);
    for (int g = 0; g < grades; ++g) itemSum[g] = *GradeSum(itemKind, g);
}

void ItemManager::ItemSumSet(int itemKind) {
    const int grades = StoredGrades(itemKind);
    for (int g = 0; g < grades; ++g) *GradeSum(itemKind, g) = itemSum[g];
}

// Borrows itemSum as scratch space for the drawn kind, whichever tab is open.
void ItemManager::AddItems(int itemKind, int grade, int count) {
    const int top = TopGrade(itemKind);
    if (top < 0 || count <= 0) return;
    const int stored = std::clamp(grade, 0, top);  // shoes and coach above L are kept as L
    ItemSumGet(itemKind);
    itemSum[stored] += count;
    ItemSumSet(itemKind);
    // Puts the open tab's counts back; otherwise the panel would act on the drawn kind's numbers.
    ItemSumGet(currentItemKind);
}

void ItemManager::TabChange(int num) {
    if (num < 0 || num >= kItemKindCount) return;
    currentItemKind = num;
    ItemSumGet(num);
    ItemFrameOn();
    feedback::PanelEfx("PanelOnEfx");
}

void ItemManager::ItemFrameOn() {
    const int highest = HighestRevealed(currentItemKind);
    for (int i = 0; i < kGradeCount; ++i) itemFrameShown[i] = i <= highest && i < itemNum;
}

// Relies on itemSum holding the open tab's counts. Equipping does not use up the item.
void ItemManager::EquipItem(int num) {
    if (num < 0 || num > TopGrade(currentItemKind) || itemSum[num] < 1) {
        feedback::Refuse();
        return;
    }
    SetEquippedGrade(currentItemKind, num);
    AbilitySum();
    PlayerSpriteUpdate();
    PlayerDisplaySpriteUpdate();
    feedback::Efx("SelectEfx");
}

void ItemManager::CombineItem(int num) {
    const int top = TopGrade(currentItemKind);
    if (num < 0 || top < 0) return;
    // Tested before the kind's own limit, so the last grade of all gets its own message. For
    // racket and costume the next test then never applies.
    if (num >= itemNum - 1) {
        feedback::Message(kMessageGradeNotCombinable);
        return;
    }
    if (num >= top) {   // shoes and coach end at grade L
        feedback::Message(kMessageTopLowGrade);
        return;
    }
    if (itemSum[num] < 5) {
        feedback::Refuse();
        return;
    }
    // Seven items of grade 2 become two, plus one more of grade 3. The checks above guarantee that
    // num + 1 is a stored grade.
    itemSum[num] -= 5;
    itemSum[num + 1] += 1;
    const int next = num + 1;
    // A better result is equipped at once; a higher grade already worn stays on.
    if (EquippedGrade(currentItemKind) < next) SetEquippedGrade(currentItemKind, next);
    RaiseHighestRevealed(currentItemKind, next);
    feedback::Efx("RefineSuccess");
    // Must come before AbilitySum, which reloads racket and costume counts from the saved data for
    // the duplicate bonuses.
    ItemSumSet(currentItemKind);
    AbilitySum();
    PlayerSpriteUpdate();
    PlayerDisplaySpriteUpdate();
}

// A press combines nothing itself: it records the grade and starts the delay. Clearing the flags
// and cancelling the old timer first keeps an earlier press from firing for the new button.
void ItemManager::IsBtnDownBtn(int num) {
    if (num < 0 || num >= kGradeCount) return;
    AllBoolFalse();
    btnNum = num;
    CancelInvoke("IsBtnDownTrue");
    Invoke("IsBtnDownTrue", TrainingManager::kHoldDelay, [this] { IsBtnDownTrue(); });
}

void ItemManager::IsBtnDownTrue() { isBtnDown[btnNum] = true; }

// A release before the delay ends also cancels the timer; otherwise the flag would be set with no
// button held.
void ItemManager::IsBtnUp() {
    AllBoolFalse();
    CancelInvoke("IsBtnDownTrue");
}

void ItemManager::AllBoolFalse() { isBtnDown.fill(false); }

// One combine per call for as long as the flag stays set.
void ItemManager::UpdateContinue() {
    if (isBtnDown[btnNum]) CombineItem(btnNum);
}

void ItemManager::RecoveryHpMentalBtn(int kind) {
    if (DataCtrl::dataCtrl == nullptr) return;
    DataCtrl& d = *DataCtrl::dataCtrl;
    if (kind == 1) {
        // HP within 0.1 of the maximum counts as full, so a tiny remainder does not cost an item.
        // With no item left, the call ends without a message.
        if (d.currentHp < playerMaxHpSum - static_cast<double>(0.1f)) {
            if (d.recoveryHpItem < 1) return;
            d.recoveryHpItem -= 1;
            d.currentHp = playerMaxHpSum;
            feedback::Message(kMessageHpRestored);
        } else {
            feedback::Message(kMessageHpFull);
        }
    } else if (kind == 2) {
        if (d.currentMental < d.maxMental) {
            if (d.recoveryMentalItem < 1) return;
            d.recoveryMentalItem -= 1;
            d.currentMental = static_cast<double>(d.maxMental);
            feedback::Message(kMessageMentalRestored);
        } else {
            feedback::Message(kMessageMentalFull);
        }
    }
}

void ItemManager::PlayerSpriteUpdate() {
    const int racket = std::clamp(static_cast<int>(currentRacket), 0, kGradeCount - 1);
    const int costume = std::clamp(static_cast<int>(currentCostume), 0, kGradeCount - 1);
    FrameOf(playerFrames, FigurePart::Racket) = racket;
    // Body and left foot step two frames per grade on the court figure, so costume 3 uses frame 6
    // there and frame 3 for the other parts.
    FrameOf(playerFrames, FigurePart::Body) = 2 * costume;
    FrameOf(playerFrames, FigurePart::Lfoot) = 2 * costume;
    for (FigurePart part : {FigurePart::Rarm, FigurePart::Larm, FigurePart::Rleg, FigurePart::Lleg, FigurePart::Rfoot}) {
        FrameOf(playerFrames, part) = costume;
    }
}

// The panel figure uses one frame per grade for all parts, body and left foot included.
void ItemManager::PlayerDisplaySpriteUpdate() {
    const int costume = std::clamp(static_cast<int>(currentCostume), 0, kGradeCount - 1);
    FrameOf(displayPlayerFrames, FigurePart::Racket) = std::clamp(static_cast<int>(currentRacket), 0, kGradeCount - 1);
    for (FigurePart part : {FigurePart::Body, FigurePart::Rarm, FigurePart::Larm, FigurePart::Rleg, FigurePart::Lleg,
                            FigurePart::Rfoot, FigurePart::Lfoot}) {
        FrameOf(displayPlayerFrames, part) = costume;
    }
}

}  // namespace edgeball
