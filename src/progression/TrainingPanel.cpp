// The training panel: locks and what opens the next kind, row titles, experience bars,
// the training-mode buttons, the gold-training prices and the attack-upgrade prices.
#include <algorithm>

#include "equipment/ItemManager.h"
#include "profile/DataCtrl.h"
#include "progression/HitKindProperties.h"
#include "progression/TrainingManager.h"
#include "rally/HitKind.h"
#include "text/LanguageManager.h"
#include "text/TextEntry.h"
#include "text/UnitNumber.h"
#include "ui/PanelFaces.h"

namespace edgeball {

namespace {

using namespace panel;

// The opening chain: kind, the kind whose level opens it, and the lock text of that rule.
struct OpeningRule {
    int kind;
    int openedBy;
    int lockText;
};
constexpr OpeningRule kOpeningRules[] = {{1, 3, 261}, {2, 1, 262}, {4, 2, 263}, {5, 4, 264}, {0, 5, 265}};

// Whether a row's lock cover is lifted: Stroke always, the others once their rule holds.
bool RowOpen(const TrainingManager& t, int row) {
    if (row == kStroke) return true;
    for (const OpeningRule& rule : kOpeningRules) {
        if (rule.kind == row) return t.playerLv[rule.openedBy] >= TrainingManager::TutorialMaxLv();
    }
    return false;
}

void RefreshLocks(TrainingManager& t) {
    const double open = TrainingManager::TutorialMaxLv();
    const bool serveOpen = t.playerLv[kServe] >= open;
    for (int row = 0; row < TrainingManager::kHitKindCount; ++row) {
        Show(t.LockImage[row], !RowOpen(t, row));
        Show(t.TrainingGoldBtn[row], serveOpen);
        for (const OpeningRule& rule : kOpeningRules) {
            if (t.playerLv[rule.openedBy] < open) {
                SetText(t.LockText[row], LocalText(rule.lockText));
                break;
            }
        }
    }
    Show(t.FreeTrainingFrame, serveOpen);
}

void RefreshRows(TrainingManager& t, DataCtrl& d) {
    const ItemManager* items = ItemManager::instance;
    for (int k = 0; k < TrainingManager::kHitKindCount; ++k) {
        const double ability = items != nullptr ? items->playerLvSum[k] : 0.0;
        SetText(t.NameText[k], t.HitKindName[k] + " Lv." + std::to_string(t.currentLv[k]) + "\n" + LocalText(entry::kPower) +
                                   " " + AmountText(ability));
        const int level = std::clamp(static_cast<int>(hit_kind::Lv(d, k)), 0, TrainingManager::kMaxLv);
        const double exp = hit_kind::Exp(d, k);
        const double need = t.lvExp[level];
        const bool full = !(exp < need);
        SetBar(t.ExpSlider[k], exp, need, full ? ExpMaxLv() : ExpOriginal());
        SetText(t.ExpText[k], full ? LocalText(entry::kMax) : AmountText(exp) + " / " + AmountText(need));
    }
    SetText(t.NameText[TrainingManager::kFreeTraining], LocalText(entry::kFreeTraining));
}

// The attack upgrade of an open row: the saved price of its next level, red while gold is short.
void RefreshAttackButtons(TrainingManager& t, DataCtrl& d) {
    const double gold = d.gold;
    for (int k = 0; k < TrainingManager::kHitKindCount; ++k) {
        const bool open = RowOpen(t, k);
        Show(t.AttackBtn[k], open);
        if (!open) continue;
        const double cost = hit_kind::AttackCost(d, k);
        SetText(t.AttackBtnText[k], LocalText(entry::kAttackUp));
        SetText(t.AttackBtnCostText[k], AmountText(cost));
        SetFace(t.AttackBtn[k], gold < cost ? Red() : White());
    }
}

void RefreshModeButtons(TrainingManager& t, DataCtrl& d) {
    const int current = d.currentTraining;
    for (int mode = 0; mode <= TrainingManager::kFreeTraining; ++mode) {
        const bool selected = mode == current;
        SetText(t.BtnText[mode], LocalText(selected ? entry::kTraining : entry::kTrain));
        SetFace(t.BtnImage[mode], selected ? Yellow() : White());
    }
}

void RefreshGoldButtons(TrainingManager& t, DataCtrl& d) {
    const double gold = d.gold;
    for (int k = 0; k < TrainingManager::kHitKindCount; ++k) {
        SetText(t.Training1BtnCostText[k], AmountText(t.traning1Cost[k]));
        SetFace(t.Training1BtnImage[k], gold < t.traning1Cost[k] ? Red() : White());
    }
}

}  // namespace

void TrainingManager::UpdatePanel() {
    if (DataCtrl::dataCtrl == nullptr || lvExp.size() <= static_cast<std::size_t>(kMaxLv)) return;
    DataCtrl& d = *DataCtrl::dataCtrl;
    RefreshLocks(*this);
    RefreshRows(*this, d);
    RefreshModeButtons(*this, d);
    RefreshGoldButtons(*this, d);
    RefreshAttackButtons(*this, d);
}

}  // namespace edgeball
