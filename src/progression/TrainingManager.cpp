/*
 * Runs the experience of each hit kind as a value chasing a target. CreditExp raises destiExp;
 * ExpIncrease, called from Update whether or not the panel is open, moves currentExp toward it,
 * and LevelUp resets both and carries the surplus in destiExp02 into the next level. GetExpLv and
 * SetExpLv copy between these working arrays and the saved profile. The requirement table must be
 * filled before any of this runs, so the constructor already builds it.
 */
#include "progression/TrainingManager.h"

#include <algorithm>
#include <utility>

#include <spdlog/spdlog.h>

#include "equipment/ItemManager.h"
#include "platform/runtime/World.h"
#include "profile/DataCtrl.h"
#include "progression/Feedback.h"
#include "progression/HitKindProperties.h"
#include "ui/MessageId.h"
#include "ui/MessageManager.h"
#include "ui/TutorialManager.h"
#include "ui/UIManager.h"

namespace edgeball {

namespace {

// Growth of the requirement from level L-1 to L; the fractional factors are the
// single-precision values widened.
double LevelGrowth(int level) {
    // The band is chosen by the level being reached: lvExp[4] is 3 * 2 * 2 * 2 = 24 and lvExp[5]
    // is 24 * 1.5 = 36.
    if (level <= 4) return 2.0;
    if (level <= 19) return 1.5;
    if (level <= 39) return static_cast<double>(1.4f);
    if (level <= 59) return static_cast<double>(1.3f);
    if (level <= 79) return static_cast<double>(1.2f);
    if (level <= 99) return static_cast<double>(1.15f);
    return static_cast<double>(1.1f);
}

// The climb closes only part of the gap each frame, so it nears its target without promptly
// landing on it. The slack lets a target equal to the requirement still level up.
constexpr double kLevelUpSlack = static_cast<double>(0.1f);

// Whether a level-up may move the tutorial on: Serve has not passed the tutorial level.
bool TutorialRunsOrCloses() {
    return TutorialManager::instance != nullptr && DataCtrl::dataCtrl != nullptr &&
           DataCtrl::dataCtrl->serveLv <= TrainingManager::TutorialMaxLv();
}

}  // namespace

TrainingManager::TrainingManager(World& w) : Behaviour(w, "TrainingManager"), SingleInstance(this) {
    LvExpSetting();
    RegisterContract(*this);
}

TrainingManager::~TrainingManager() = default;

void TrainingManager::OnDestroy() {
    LeaveInstance();
}

void TrainingManager::Start() {
    world.time.timeScale = 1.0f;
    manualControlRewardBuff = 3;
    LvExpSetting();
    HitKindNameSetting();
    isTrainBtnDown.fill(false);
    if (MessageManager* messages = MessageManager::instance) {
        // The callback looks up the live instance when it runs instead of capturing this, so the
        // message manager keeps no pointer to this object.
        messages->levelUpKindAndLevel = [] {
            const TrainingManager* t = TrainingManager::instance;
            if (t == nullptr) return std::pair<int, int>(0, 0);
            return std::pair<int, int>(t->lvUpKind, t->currentLv[t->lvUpKind]);
        };
        messages->levelUpMessageAllowed = [] {
            return UIManager::instance == nullptr || !(UIManager::instance->lvUpMessageLock > 0.0f);
        };
    }
}

void TrainingManager::TextPopOn(const std::string* text) {
    // A null text skips only the new text; the animation is still triggered.
    if (TextPopText != nullptr && text != nullptr) TextPopText->AddText().text = *text;
    if (TextPop != nullptr && TextPop->animator != nullptr) TextPop->animator->SetTrigger("TextPop");
}

void TrainingManager::Update() {
    if (isTrainingPanelOpen) {
        UpdatePanel();
        UpdateTrainContinue();
    }
    ExpIncrease();
}

void TrainingManager::LvExpSetting() {
    // Entries are indexed by level, hence the extra one. Entry 0 stays 0, so a kind loaded at
    // level 0 levels up in ExpIncrease without earning anything.
    lvExp.assign(kMaxLv + 1, 0.0);
    lvExp[1] = 3.0;
    for (int level = 2; level <= kMaxLv; ++level) lvExp[level] = lvExp[level - 1] * LevelGrowth(level);
}

void TrainingManager::GetExpLv(int kind) {
    if (!hit_kind::Valid(kind) || DataCtrl::dataCtrl == nullptr) return;
    DataCtrl& d = *DataCtrl::dataCtrl;
    // The clamp keeps a saved level usable as an index into lvExp.
    currentLv[kind] = std::clamp(static_cast<int>(hit_kind::Lv(d, kind)), 0, kMaxLv);
    currentExp[kind] = hit_kind::Exp(d, kind);
}

void TrainingManager::SetExpLv(int kind) {
    if (!hit_kind::Valid(kind) || DataCtrl::dataCtrl == nullptr) return;
    DataCtrl& d = *DataCtrl::dataCtrl;
    hit_kind::Exp(d, kind) = currentExp[kind];
    hit_kind::Lv(d, kind) = currentLv[kind];
}

void TrainingManager::DestiExpSetting() {
    for (int k = 0; k < kHitKindCount; ++k) {
        GetExpLv(k);
        // With value and target equal, ExpIncrease has nothing to climb until CreditExp raises the
        // target.
        destiExp[k] = currentExp[k];
    }
}

void TrainingManager::CreditExp(int kind, double amount) {
    if (!hit_kind::Valid(kind)) return;
    GetExpLv(kind);
    destiExp[kind] += amount;
    const double need = lvExp[currentLv[kind]];
    // The surplus is worked out from the whole target, so it is assigned, not added: a target of 8
    // against a need of 6 keeps 2.
    if (destiExp[kind] >= need) destiExp02[kind] = destiExp[kind] - need;
}

void TrainingManager::ExpIncrease() {
    for (int k = 0; k < kHitKindCount; ++k) {
        if (currentExp[k] < destiExp[k]) {
            // A fifth of the remaining gap is added per frame: from 0 toward 10 the value goes 2,
            // 3.6, 4.88. Each step is saved, so the reload in CreditExp does not lose progress in
            // the middle of a climb.
            currentExp[k] += (destiExp[k] - currentExp[k]) / 5.0;
            SetExpLv(k);
        }
        const int level = std::clamp(currentLv[k], 0, kMaxLv);
        if (currentExp[k] >= lvExp[level] - kLevelUpSlack) {
            if (level < kMaxLv) {
                LevelUp(k);
            } else {
                // The top level has no next one, so the value jumps to its target and the climb
                // ends.
                currentExp[k] = destiExp[k];
            }
        }
    }
}

void TrainingManager::LevelUp(int k) {
    currentExp[k] = 0.0;
    destiExp[k] = 0.0;
    currentLv[k] = std::clamp(currentLv[k], 0, kMaxLv - 1) + 1;
    lvUpKind = k;
    feedback::Message(kMessageLevelUp);
    if (destiExp02[k] > 0.0) {
        // A surplus worth several levels is spent one level-up at a time. A target of 50 at level
        // 1 leaves 47 after the need of 3; at level 2 the target is 47 and destiExp02 becomes 47 -
        // 6 = 41. Once it is zero or negative, nothing more is carried.
        destiExp[k] = destiExp02[k];
        destiExp02[k] -= lvExp[currentLv[k]];
    }
    // Saving must come before the tutorial check, which reads serveLv from the profile and would
    // otherwise see the old level.
    SetExpLv(k);
    CostUpdate();
    // Reaching level 1 only sets up a kind stored at 0; the tutorial waits for trained levels.
    if (currentLv[k] > 1 && TutorialRunsOrCloses()) TutorialManager::instance->LvUpTutorialText();
    SliderSetting();
    if (ItemManager::instance != nullptr) ItemManager::instance->AbilitySum();
}

float TrainingManager::RacketExpFactor() {
    const ItemManager* items = ItemManager::instance;
    if (items == nullptr) return 1.0f;
    const int grade = std::clamp(static_cast<int>(items->currentRacket), 0, ItemManager::kGradeCount - 1);
    // The two buffs are added, not multiplied; with no item manager the factor is a neutral 1.
    return items->expBuff[grade] + items->racketNumExpBuff;
}

float TrainingManager::CostumeGoldFactor() {
    const ItemManager* items = ItemManager::instance;
    if (items == nullptr) return 1.0f;
    const int grade = std::clamp(static_cast<int>(items->currentCostume), 0, ItemManager::kGradeCount - 1);
    // The costume's grade indexes the same expBuff table as the racket's; only the added term is
    // its own.
    return items->expBuff[grade] + items->costumeNumExpBuff;
}

int TrainingManager::TutorialMaxLv() {
    return TutorialManager::instance != nullptr ? TutorialManager::instance->tutorialMaxLv : 4;
}

// Kinds open in a chain, 3, 1, 2, 4, 5, 0 and then free training, each waiting for the one before
// to reach the tutorial level. With the fallback of 4, kind 1 opens when strokeLv reaches 4.
// Without a profile even kind 3 is closed.
bool TrainingManager::IsKindOpen(int kind) const {
    if (DataCtrl::dataCtrl == nullptr) return false;
    DataCtrl& d = *DataCtrl::dataCtrl;
    const int open = TutorialMaxLv();
    switch (kind) {
        case 3: return true;
        case 1: return d.strokeLv >= open;
        case 2: return d.blockLv >= open;
        case 4: return d.cutLv >= open;
        case 5: return d.driveLv >= open;
        case 0: return d.smashLv >= open;
        case kFreeTraining: return d.serveLv >= open;
        default: return false;
    }
}

}  // namespace edgeball
